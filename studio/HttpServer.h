#pragma once
// An event-driven HTTP/1.1 server (Boost.Beast on Asio): a few threads, each with an event loop of its
// own, serve every connection, so a connection never holds a thread; one more thread only accepts. Each connection is bounded:
//  - waiting for a request (a new connection, or keep-alive between requests): `idleTimeout`;
//  - one whole request, first byte to last (headers and body): `requestTimeout`;
//  - header bytes `maxHeaderBytes`, body bytes `maxBodyBytes`;
//  - past `maxConnections` a new connection is answered 503 and closed at once, never queued.
// Drain() stops accepting, lets the requests in flight finish, closes idle connections; Wait() then returns.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace studio {

struct HttpServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  std::string certFile;  // both set: HTTPS
  std::string keyFile;
  int threads = 2;  // serving; one more thread accepts
  int maxConnections = 20000;
  std::chrono::milliseconds requestTimeout{5000};
  std::chrono::milliseconds idleTimeout{3000};
  size_t maxHeaderBytes = 16 * 1024;
  size_t maxBodyBytes = 16 * 1024;
};

struct ServerRequest {
  std::string_view method;
  std::string_view path;   // without the query
  std::string_view query;  // after '?', or empty
  std::string_view contentType;
  std::string_view origin;
  std::string_view body;
  std::string_view remote;  // the peer's address
  // Set when the server refuses the request itself (headers or body too large, malformed): the handler
  // shapes and logs the answer; the connection closes after it.
  int refusedStatus = 0;
  std::string refusal;
};

struct ServerResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Runs on a server thread for every request answered; must not block.
using RequestHandler = std::function<void(const ServerRequest&, ServerResponse&)>;

class HttpServer {
 public:
  HttpServer(HttpServerOptions options, RequestHandler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens (and loads the certificate); false with a reason.
  bool Bind(std::string& error);
  // Starts the threads; Bind first.
  void Start();
  // Stops accepting; connections close once their request in flight is answered.
  void Drain();
  // Closes everything at once.
  void Stop();
  // Blocks until the threads are done (after Drain or Stop).
  void Wait();

  int Port() const;
  bool Tls() const;
  int Connections() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace studio
