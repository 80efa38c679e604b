#pragma once
// A careful HTTP client for talking to the studio's own server:
//  - https addresses verify the server's certificate and name (system store, or a given CA file);
//  - plain http is allowed only to loopback addresses, never through a proxy;
//  - other addresses go through the proxy that http_proxy, https_proxy and no_proxy name;
//  - connect timeout 3 s, whole request 10 s; answers with more than 16 KiB of headers or a body over
//    64 KiB are refused.
// Send() blocks (native builds only); HttpService runs requests side by side off the main thread.
#include <atomic>
#include <chrono>
#include <string>

namespace engine::services {

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;
  std::string body;
  std::string contentType = "application/json";
};

struct HttpResponse {
  int status = 0;          // 0 when no answer arrived
  std::string body;
  std::string error;       // empty on an answer (any status)
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpLimits {
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds totalTimeout{10000};
  size_t maxBody = 64 * 1024;
  size_t maxHeaderBytes = 16 * 1024;
};

struct ParsedUrl {
  std::string scheme;  // "http" or "https"
  std::string host;    // without brackets
  int port = 0;
  std::string path;    // begins with '/'
};

class HttpClient {
 public:
  explicit HttpClient(HttpLimits limits = {}) : limits_(limits) {}
  // Trust only this CA bundle (PEM) instead of the system store.
  void SetCaFile(std::string path) { caFile_ = std::move(path); }

  // `cancel`, when given and set from another thread, ends the request early.
  HttpResponse Send(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr) const;

  // False with a reason for addresses the client will not talk to.
  static bool ParseUrl(const std::string& url, ParsedUrl& out, std::string* why = nullptr);
  static bool IsLoopbackHost(const std::string& host);

  const HttpLimits& Limits() const { return limits_; }
  const std::string& CaFile() const { return caFile_; }

 private:
  HttpLimits limits_;
  std::string caFile_;
};

}  // namespace engine::services
