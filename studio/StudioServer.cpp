/*
 * Answers the studio's HTTP routes with JSON and logs each request. HttpServer calls Handle on its
 * serving threads; Handle takes a shared pointer to the current configuration, picks an answer by
 * route and method, and adds one line to RequestLog, whose own thread writes the lines in batches.
 * Reload swaps the configuration pointer under a mutex, so a request already running keeps the one
 * it began with. Bind must succeed before Run, and Wait flushes the log after the serving threads
 * have ended.
 */
#include "studio/StudioServer.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <utility>

namespace studio {

namespace {

std::string UtcNow() {
  // One formatting a second per thread: the log line is written for every request.
  thread_local std::time_t last = 0;
  thread_local char text[32] = "";
  std::time_t t = std::time(nullptr);
  if (t != last) {
    last = t;
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  }
  return text;
}

std::string Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

void Answer(ServerResponse& res, int status, const nlohmann::json& body) {
  res.status = status;
  // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw out of
  // the request handler.
  res.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Fail(ServerResponse& res, int status, const std::string& message) {
  Answer(res, status, {{"code", status}, {"message", message}});
}

// Why the body is not a BasePost record, or empty when it is one.
std::string CheckBasePost(const ServerRequest& req, size_t maxBody, std::string& package, std::string& platform) {
  if (req.body.size() > maxBody) return "the body is larger than " + std::to_string(maxBody) + " bytes";
  // A prefix test, so "application/json; charset=utf-8" passes too.
  if (req.contentType.rfind("application/json", 0) != 0) return "the body must be application/json";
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

RequestLog::RequestLog(std::ostream* out) : out_(out) {
  if (out_) thread_ = std::thread([this] { Run(); });
}

RequestLog::~RequestLog() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// The size test leaves room for the newline: with 16777000 bytes waiting, a line of 215 is taken
// and fills the buffer to exactly 16777216, while one of 216 is dropped.
void RequestLog::Add(std::string line) {
  if (!out_) return;
  std::lock_guard lock(m_);
  // A log slower than the requests must cost neither memory without bound nor answers.
  if (pending_.size() + line.size() >= kMaxPending) {
    ++dropped_;
    return;
  }
  pending_ += line;
  pending_ += '\n';
}

void RequestLog::Run() {
  std::unique_lock lock(m_);
  for (;;) {
    // Add never notifies: the thread wakes every 100 ms, or at once when the destructor sets
    // `stop_`, and takes whatever has gathered.
    cv_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; });
    std::string batch;
    batch.swap(pending_);
    bool last = stop_;
    long dropped = std::exchange(dropped_, 0);
    // The write below runs without the lock, so Add waits only for the swap and not for a slow
    // stream.
    lock.unlock();
    if (!batch.empty()) *out_ << batch << std::flush;
    if (dropped) std::cerr << "merge-rescue-studio: the request log fell behind; " << dropped << " lines dropped\n";
    lock.lock();
    // Lines added during the last write are still in `pending_`; the loop goes round again for
    // them, without waiting since `stop_` stays set.
    if (last && pending_.empty()) return;
  }
}

void RequestLog::Flush() {
  if (!out_) return;
  std::string batch;
  std::lock_guard lock(m_);
  batch.swap(pending_);
  // Under the lock, so the writer thread cannot put a later batch before this one.
  if (!batch.empty()) *out_ << batch << std::flush;
}

StudioServer::StudioServer(StudioConfig config, ServerOptions options, std::ostream* requestLog)
    : today(Today),
      config_(std::make_shared<const StudioConfig>(std::move(config))),
      options_(std::move(options)),
      log_(requestLog) {
  while (options_.basePath.size() > 1 && options_.basePath.back() == '/') options_.basePath.pop_back();
  // The loop above turns "/api//" into "/api" but leaves a lone "/"; emptied, it makes the routes
  // start at the root.
  if (options_.basePath == "/") options_.basePath.clear();
  http_ = std::make_unique<HttpServer>(options_, [this](const ServerRequest& req, ServerResponse& res) { Handle(req, res); });
}

StudioServer::~StudioServer() { Stop(); }

std::string StudioServer::BaseUrl() const {
  // A colon marks an IPv6 address, which a URL must bracket to set it apart from the port.
  std::string host = options_.host.find(':') != std::string::npos ? "[" + options_.host + "]" : options_.host;
  return std::string(Tls() ? "https" : "http") + "://" + host + ":" + std::to_string(Port()) + options_.basePath;
}

bool StudioServer::Bind(std::string& error) { return http_->Bind(error); }

void StudioServer::Run() { http_->Start(); }

bool StudioServer::Start(std::string& error) {
  if (!Bind(error)) return false;
  Run();
  return true;
}

void StudioServer::Drain() { http_->Drain(); }

void StudioServer::Wait() {
  http_->Wait();
  log_.Flush();
}

void StudioServer::Stop() {
  http_->Stop();
  Wait();
}

void StudioServer::Reload(StudioConfig config) {
  // Built before the lock is taken. After the swap `fresh` holds the old configuration, and as the
  // lock is released first, freeing it never holds up Config().
  auto fresh = std::make_shared<const StudioConfig>(std::move(config));
  std::lock_guard lock(configMutex_);
  config_.swap(fresh);
}

std::shared_ptr<const StudioConfig> StudioServer::Config() const {
  std::lock_guard lock(configMutex_);
  return config_;
}

void StudioServer::Handle(const ServerRequest& req, ServerResponse& res) {
  std::shared_ptr<const StudioConfig> config = Config();
  const std::string& base = options_.basePath;
  std::string_view path = req.path;
  // With base "/api", "/api/health" gives "/health"; a path outside the base gives an empty route,
  // which falls through to the 404.
  std::string_view route = path.substr(0, base.size()) == base ? path.substr(base.size()) : std::string_view();
  bool get = req.method == "GET" || req.method == "HEAD";
  bool post = req.method == "POST";

  bool allowedOrigin = !req.origin.empty() && std::find(config->cors_origins.begin(), config->cors_origins.end(),
                                                        req.origin) != config->cors_origins.end();
  // Set before the route is chosen, so error answers carry these headers too and a listed page can
  // read the message.
  if (allowedOrigin) {
    res.headers.emplace_back("Access-Control-Allow-Origin", std::string(req.origin));
    res.headers.emplace_back("Vary", "Origin");
  }

  if (req.refusedStatus) {
    Fail(res, req.refusedStatus, req.refusal);
  } else if (route == "/game-ads" && post) {
    std::string package, platform;
    std::string why = CheckBasePost(req, options_.maxBodyBytes, package, platform);
    if (!why.empty()) {
      Fail(res, 400, why);
    } else if (const AppEntry* app = config->Find(package, platform)) {
      Answer(res, 200,
             {{"code", 200},
              {"data", {{"version_code", app->version_code}, {"current_date", today()}, {"ad_type", app->ad_type}}}});
    } else {
      Fail(res, 500, "no configuration for this package and platform");
    }
  } else if (route == "/remote-config" && get) {
    Answer(res, 200, {{"code", 200}, {"data", config->remote_keys}});
  } else if (route == "/generate_204" && get) {
    res.status = 204;
  } else if (route == "/health" && get) {
    Answer(res, 200, {{"code", 200}});
  } else if (route == "/game-ads" || route == "/remote-config" || route == "/generate_204" || route == "/health") {
    // A known route with the wrong method. A browser's preflight from a listed origin is granted
    // for 600 seconds; one from another origin gets the 400.
    if (req.method == "OPTIONS" && allowedOrigin) {
      res.status = 204;
      res.headers.emplace_back("Access-Control-Allow-Methods", route == "/game-ads" ? "POST" : "GET");
      res.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
      res.headers.emplace_back("Access-Control-Max-Age", "600");
    } else {
      Fail(res, 400, "this address takes " + std::string(route == "/game-ads" ? "POST" : "GET"));
    }
  } else {
    Fail(res, 404, "no such address");
  }

  // No branch above returns early, so refused and failed requests are logged as well. The path
  // comes from the client and may not be valid UTF-8, hence the replace handler here too.
  nlohmann::json line = {{"time", UtcNow()}, {"remote", req.remote},  {"method", req.method},
                         {"path", req.path},  {"status", res.status}, {"bytes", req.body.size()}};
  log_.Add(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace studio
