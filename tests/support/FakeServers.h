#pragma once
// Servers the HTTP tests talk to, on ephemeral loopback ports: a routed HTTP(S) server whose handlers
// the test writes, and a raw one that answers with headers that never end.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "studio/HttpServer.h"

namespace testsupport {

class FakeHttpServer {
 public:
  using Route = std::function<void(const studio::ServerRequest&, studio::ServerResponse&)>;
  // With a certificate and key it speaks HTTPS.
  explicit FakeHttpServer(std::string certFile = "", std::string keyFile = "");
  ~FakeHttpServer();
  // Before Start. Handlers run on server threads and may sleep (the server has a few).
  void On(const std::string& method, const std::string& path, Route route);
  void Start();
  void Stop();
  int Port() const { return port_; }
  std::string Url(const std::string& scheme, const std::string& host, const std::string& path) const;
  std::string Url(const std::string& path) const { return Url("http", "127.0.0.1", path); }

 private:
  std::map<std::string, Route> routes_;
  std::unique_ptr<studio::HttpServer> server_;
  int port_ = 0;
};

// Accepts connections one after another and answers each "200 OK" followed by header lines without end,
// until the client goes away. Counts what it managed to send.
class EndlessHeaderServer {
 public:
  EndlessHeaderServer();
  ~EndlessHeaderServer();
  std::string Url(const std::string& path = "/") const;
  long long BytesSent() const { return sent_; }
  int Connections() const { return connections_; }

 private:
  void Serve();
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<long long> sent_{0};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// A loopback address where nobody listens: connections to it are refused at once.
std::string DeadLoopbackAddress();

}  // namespace testsupport
