#pragma once
// The studio server, under a base path (default "/api"):
//   POST {base}/game-ads       {"package_name": text, "platform_name": text}
//        -> 200 {"code": 200, "data": {"version_code", "current_date", "ad_type"}}
//        -> 400 {"code": 400, "message"} for a bad request; 500 {"code": 500, "message"} for an unknown app
//   GET  {base}/remote-config  -> 200 {"code": 200, "data": {remote keys}}
//   GET  {base}/generate_204   -> 204
//   GET  {base}/health         -> 200 {"code": 200}
// It keeps no state but its configuration, so any number of instances can serve side by side. Every
// request is logged as one JSON line. HTTPS when given a certificate and key.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "studio/HttpServer.h"
#include "studio/StudioConfig.h"

namespace studio {

// The HTTP server's options, with the studio's port, base path and body cap.
struct ServerOptions : HttpServerOptions {
  std::string basePath = "/api";
  ServerOptions() {
    port = 8787;
    maxBodyBytes = 4096;
  }
};

// Request-log lines gathered from every server thread and written by one thread of its own, so a slow
// log never holds an answer; past 16 MB waiting, lines are dropped and counted on standard error.
class RequestLog {
 public:
  explicit RequestLog(std::ostream* out);
  ~RequestLog();
  void Add(std::string line);
  // Writes everything added so far.
  void Flush();

 private:
  void Run();
  std::ostream* out_;
  std::mutex m_;
  std::condition_variable cv_;
  static constexpr size_t kMaxPending = 16 << 20;
  std::string pending_;
  long dropped_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

class StudioServer {
 public:
  StudioServer(StudioConfig config, ServerOptions options, std::ostream* requestLog);
  ~StudioServer();

  // Binds; false with a reason. Port() is the bound port afterwards.
  bool Bind(std::string& error);
  // Serves on threads of its own; Bind first.
  void Run();
  // Bind and run (tests).
  bool Start(std::string& error);
  // Stops accepting and finishes what is in flight; Wait() returns once it is done.
  void Drain();
  void Wait();
  // Closes everything at once and writes the log.
  void Stop();
  // Answers from `config` from now on; connections and requests in flight are kept.
  void Reload(StudioConfig config);

  int Port() const { return http_->Port(); }
  bool Tls() const { return http_->Tls(); }
  std::string BaseUrl() const;
  int Connections() const { return http_->Connections(); }

  // Today's date as the server answers it; tests pin it. Set before Run.
  std::function<std::string()> today;

 private:
  void Handle(const ServerRequest& req, ServerResponse& res);

  std::shared_ptr<const StudioConfig> Config() const;

  mutable std::mutex configMutex_;
  std::shared_ptr<const StudioConfig> config_;
  ServerOptions options_;
  RequestLog log_;
  std::unique_ptr<HttpServer> http_;
};

}  // namespace studio
