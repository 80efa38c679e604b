#pragma once
// A plain TCP client for poking at the server byte by byte, on loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace studiotest {

class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawClient() { Close(); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connected() const { return connected_; }
  // False once the server has closed or reset the connection.
  bool Send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Reads what arrives within `limit`, or until `until` has come; `closed` tells whether the server ended
  // the connection.
  std::string Read(std::chrono::milliseconds limit, bool* closed = nullptr, const std::string& until = "") {
    std::string got;
    auto deadline = std::chrono::steady_clock::now() + limit;
    bool ended = false;
    while (!ended && (until.empty() || got.find(until) == std::string::npos)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[4096];
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) ended = true;
      else got.append(buf, static_cast<size_t>(n));
    }
    if (closed) *closed = ended;
    return got;
  }
  // Reads until the server closes; how long that took.
  std::chrono::milliseconds TimeToClose(std::chrono::milliseconds limit, std::string* got = nullptr) {
    auto start = std::chrono::steady_clock::now();
    bool closed = false;
    std::string text = Read(limit, &closed);
    if (got) *got = text;
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return closed ? took : std::chrono::milliseconds::max();
  }
  // One answer's head (the status line and headers), at most `limit` later.
  std::string ReadHead(std::chrono::milliseconds limit = std::chrono::milliseconds(1000)) {
    return Read(limit, nullptr, "\r\n\r\n");
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

inline std::string Request(const std::string& method, const std::string& path, const std::string& body = "",
                           const std::string& extra = "") {
  std::string r = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra;
  if (!body.empty())
    r += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  return r + "\r\n" + body;
}

}  // namespace studiotest
