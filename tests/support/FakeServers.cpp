#include "tests/support/FakeServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

FakeHttpServer::FakeHttpServer(std::string certFile, std::string keyFile) {
  studio::HttpServerOptions o;
  o.certFile = std::move(certFile);
  o.keyFile = std::move(keyFile);
  o.threads = 4;
  o.maxBodyBytes = 1 << 20;
  server_ = std::make_unique<studio::HttpServer>(o, [this](const studio::ServerRequest& req, studio::ServerResponse& res) {
    if (req.refusedStatus) {
      res.status = req.refusedStatus;
      return;
    }
    auto it = routes_.find(std::string(req.method) + " " + std::string(req.path));
    if (it == routes_.end()) {
      res.status = 404;
      return;
    }
    it->second(req, res);
  });
}

FakeHttpServer::~FakeHttpServer() { Stop(); }

void FakeHttpServer::On(const std::string& method, const std::string& path, Route route) {
  routes_[method + " " + path] = std::move(route);
}

void FakeHttpServer::Start() {
  std::string error;
  if (!server_->Bind(error)) throw std::runtime_error(error);
  port_ = server_->Port();
  server_->Start();
}

void FakeHttpServer::Stop() {
  server_->Stop();
  server_->Wait();
}

std::string FakeHttpServer::Url(const std::string& scheme, const std::string& host, const std::string& path) const {
  return scheme + "://" + host + ":" + std::to_string(port_) + path;
}

namespace {

int ListenOnLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0)
    throw std::runtime_error("cannot listen on loopback");
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

EndlessHeaderServer::EndlessHeaderServer() {
  listenFd_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Serve(); });
}

EndlessHeaderServer::~EndlessHeaderServer() {
  stop_ = true;
  thread_.join();
  ::close(listenFd_);
}

std::string EndlessHeaderServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void EndlessHeaderServer::Serve() {
  const std::string line = "X-Filler: " + std::string(100, 'f') + "\r\n";
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    ++connections_;
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    bool ok = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    // Bounded all the same, should the client never stop reading.
    for (long long n = 0; ok && !stop_ && n < (256ll << 20); n += static_cast<long long>(line.size())) {
      pollfd w{fd, POLLOUT, 0};
      if (::poll(&w, 1, 20) <= 0) continue;
      ssize_t k = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
      ok = k > 0;
      if (ok) sent_ += k;
    }
    ::close(fd);
  }
}

std::string DeadLoopbackAddress() {
  // A port bound and released without listening.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

}  // namespace testsupport
