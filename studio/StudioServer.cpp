/*
 * Answers the version check, remote keys and connection probe over HTTP or HTTPS. The constructor
 * picks the httplib server, tidies the base path and sets up the routes; Bind must succeed before
 * Serve, and Start does both, with Serve on its own thread. A version check passes through
 * CheckBasePost and StudioConfig::Find and leaves as JSON through Answer or Fail. httplib runs
 * handlers on worker threads, so they only read the configuration, and log writes take a mutex.
 */
#include "studio/StudioServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>

namespace studio {

namespace {

std::string UtcNow() {
  using namespace std::chrono;
  std::time_t t = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
  // gmtime_r fills the caller's own tm; the shared one of gmtime could be overwritten by another
  // worker thread.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& res, int status, const std::string& message) {
  Answer(res, status, {{"code", status}, {"message", message}});
}

// Why the body is not a BasePost record, or empty when it is one.
std::string CheckBasePost(const httplib::Request& req, size_t maxBody, std::string& package, std::string& platform) {
  if (req.body.size() > maxBody) return "the body is larger than " + std::to_string(maxBody) + " bytes";
  std::string type = req.get_header_value("Content-Type");
  // Matches the start only, so "application/json; charset=utf-8" passes too.
  if (type.rfind("application/json", 0) != 0) return "the body must be application/json";
  nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "the body is not a JSON object";
  for (auto [key, dst] : {std::pair{"package_name", &package}, std::pair{"platform_name", &platform}}) {
    if (!j.contains(key) || !j[key].is_string()) return std::string(key) + " must be a text";
    *dst = j[key].get<std::string>();
    if (dst->empty() || dst->size() > 200) return std::string(key) + " must hold 1 to 200 characters";
  }
  return {};
}

}  // namespace

StudioServer::StudioServer(StudioConfig config, ServerOptions options, std::ostream* requestLog)
    : today(Today), config_(std::move(config)), options_(std::move(options)), log_(requestLog) {
  if (!options_.certFile.empty() && !options_.keyFile.empty())
    server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
  else
    server_ = std::make_unique<httplib::Server>();
  while (options_.basePath.size() > 1 && options_.basePath.back() == '/') options_.basePath.pop_back();
  // The loop above keeps one character, so "///" arrives here as "/". Emptied, it gives the route
  // "/game-ads" instead of "//game-ads".
  if (options_.basePath == "/") options_.basePath.clear();
  Routes();
}

// Defined here because destroying the unique_ptr needs the full httplib::Server type, which the
// header only declares.
StudioServer::~StudioServer() { Stop(); }

std::string StudioServer::BaseUrl() const {
  // A colon marks an IPv6 address, which a URL needs in brackets: "::1" becomes "[::1]".
  std::string host = options_.host.find(':') != std::string::npos ? "[" + options_.host + "]" : options_.host;
  return std::string(Tls() ? "https" : "http") + "://" + host + ":" + std::to_string(port_) + options_.basePath;
}

void StudioServer::LogRequest(const std::string& remote, const std::string& method, const std::string& path,
                              int status, size_t bytes) {
  if (!log_) return;
  // The path comes from the client and may not be valid UTF-8; the replace handler in the dump
  // keeps that from throwing.
  nlohmann::json line = {{"time", UtcNow()}, {"remote", remote}, {"method", method},
                         {"path", path},     {"status", status}, {"bytes", bytes}};
  std::lock_guard lock(logMutex_);
  *log_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

void StudioServer::Routes() {
  httplib::Server& s = *server_;
  // A little over the record limit so an oversized body still gets a JSON 400 of ours.
  s.set_payload_max_length(options_.maxBody * 4);
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);
  const std::string& base = options_.basePath;

  s.Post(base + "/game-ads", [this](const httplib::Request& req, httplib::Response& res) {
    std::string package, platform;
    std::string why = CheckBasePost(req, options_.maxBody, package, platform);
    if (!why.empty()) return Fail(res, 400, why);
    const AppEntry* app = config_.Find(package, platform);
    if (!app) return Fail(res, 500, "no configuration for this package and platform");
    // today() runs for each request, so the date moves on while the server stays up. Replace it
    // before serving starts, as worker threads call it.
    Answer(res, 200,
           {{"code", 200},
            {"data", {{"version_code", app->version_code}, {"current_date", today()}, {"ad_type", app->ad_type}}}});
  });
  s.Get(base + "/remote-config", [this](const httplib::Request&, httplib::Response& res) {
    Answer(res, 200, {{"code", 200}, {"data", config_.remote_keys}});
  });
  s.Get(base + "/generate_204", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // Error answers from the routes pass here too, with a body that must stay. httplib's own
    // refusals have none: with maxBody 4096, a 5000-byte body gets its 400 from CheckBasePost,
    // while one over 16384 arrives here as 413 and leaves as 400.
    if (res.body.empty()) {
      int status = res.status;
      std::string message = status == 404 ? "no such address" : status == 413 ? "the body is too large" : "refused";
      if (status == 413) status = 400;
      Fail(res, status, message);
    }
  });
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Fail(res, 500, "the server failed");
  });
  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    LogRequest(req.remote_addr, req.method, req.path, res.status, req.body.size());
  });
}

bool StudioServer::Bind(std::string& error) {
  if (!server_->is_valid()) {
    error = "the certificate or key cannot be used";
    return false;
  }
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
    if (port_ <= 0) {
      error = "cannot bind to " + options_.host;
      return false;
    }
  } else {
    if (!server_->bind_to_port(options_.host, options_.port)) {
      error = "cannot bind to " + options_.host + ":" + std::to_string(options_.port);
      return false;
    }
    port_ = options_.port;
  }
  return true;
}

void StudioServer::Serve() { server_->listen_after_bind(); }

// Binding happens on the caller's thread, so its failure is returned before a thread exists. The
// wait lasts about 500 x 2 ms = 1 second at most, and the result is true even if it runs out.
bool StudioServer::Start(std::string& error) {
  if (!Bind(error)) return false;
  thread_ = std::thread([this] { Serve(); });
  // Bound already, so connections queue in the backlog until the loop runs; wait for it anyway.
  for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return true;
}

void StudioServer::Stop() {
  // The loop has to end first, or the join would keep waiting. A joined thread is no longer
  // joinable, so the destructor can call this again.
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace studio
