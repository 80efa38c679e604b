#pragma once
// The studio server on cpp-httplib, under a base path (default "/api"):
//   POST {base}/game-ads       {"package_name": text, "platform_name": text}
//        -> 200 {"code": 200, "data": {"version_code", "current_date", "ad_type"}}
//        -> 400 {"code": 400, "message"} for a bad body; 500 {"code": 500, "message"} for an unknown app
//   GET  {base}/remote-config  -> 200 {"code": 200, "data": {remote keys}}
//   GET  {base}/generate_204   -> 204 (the game's connection probe)
// Every request is logged as one JSON line. HTTPS when given a certificate and key.
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "studio/StudioConfig.h"

namespace httplib {
class Server;
}

namespace studio {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8787;  // 0: any free port
  std::string basePath = "/api";
  std::string certFile;  // both set: HTTPS
  std::string keyFile;
  size_t maxBody = 4096;
};

class StudioServer {
 public:
  StudioServer(StudioConfig config, ServerOptions options, std::ostream* requestLog);
  ~StudioServer();

  // Binds; false with a reason. Port() is the bound port afterwards.
  bool Bind(std::string& error);
  // Serves until Stop(); blocks.
  void Serve();
  // Bind and serve on a thread of its own (tests).
  bool Start(std::string& error);
  void Stop();
  int Port() const { return port_; }
  bool Tls() const { return !options_.certFile.empty(); }
  std::string BaseUrl() const;

  // Today's date as the server answers it; tests pin it.
  std::function<std::string()> today;

 private:
  void Routes();
  void LogRequest(const std::string& remote, const std::string& method, const std::string& path, int status,
                  size_t bytes);

  StudioConfig config_;
  ServerOptions options_;
  std::ostream* log_;
  std::mutex logMutex_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace studio
