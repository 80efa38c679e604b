#include "engine/services/http/HttpClient.h"

#include <arpa/inet.h>
#ifndef __EMSCRIPTEN__
#include <httplib.h>
#endif

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine::services {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool HttpClient::IsLoopbackHost(const std::string& host) {
  std::string h = Lower(host);
  if (h == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool HttpClient::ParseUrl(const std::string& url, ParsedUrl& out, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return fail("the address holds spaces or control characters");
  size_t sep = url.find("://");
  if (sep == std::string::npos) return fail("the address has no scheme");
  out.scheme = Lower(url.substr(0, sep));
  if (out.scheme != "http" && out.scheme != "https") return fail("only http and https addresses are used");
  size_t hostStart = sep + 3;
  size_t pathStart = url.find_first_of("/?#", hostStart);
  std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
  if (authority.find('@') != std::string::npos) return fail("addresses with user names are not used");
  std::string portText;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return fail("the address has a broken IPv6 host");
    out.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return fail("the address has a broken port");
      portText = authority.substr(close + 2);
    }
  } else {
    size_t colon = authority.rfind(':');
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) portText = authority.substr(colon + 1);
  }
  if (out.host.empty()) return fail("the address has no host");
  out.port = out.scheme == "https" ? 443 : 80;
  if (!portText.empty()) {
    if (portText.size() > 5) return fail("the address has a broken port");
    int p = 0;
    for (char c : portText) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return fail("the address has a broken port");
      p = p * 10 + (c - '0');
    }
    if (p < 1 || p > 65535) return fail("the address has a broken port");
    out.port = p;
  }
  out.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (out.path.empty() || out.path[0] != '/') out.path = "/" + out.path;
  if (size_t hash = out.path.find('#'); hash != std::string::npos) out.path.resize(hash);
  if (out.scheme == "http" && !IsLoopbackHost(out.host))
    return fail("plain http is used only on this machine; use https");
  return true;
}

#ifdef __EMSCRIPTEN__
// A page has no blocking requests: HttpService sends through the browser's fetch.
HttpResponse HttpClient::Send(const HttpRequest&, const std::atomic<bool>*) const {
  HttpResponse r;
  r.error = "blocking requests are not available in a browser";
  return r;
}
#else
HttpResponse HttpClient::Send(const HttpRequest& request, const std::atomic<bool>* cancel) const {
  HttpResponse out;
  ParsedUrl u;
  std::string why;
  if (!ParseUrl(request.url, u, &why)) {
    out.error = why;
    return out;
  }
  if (request.method != "GET" && request.method != "POST") {
    out.error = "unsupported method " + request.method;
    return out;
  }
  std::string hostPart = u.host.find(':') != std::string::npos ? "[" + u.host + "]" : u.host;
  httplib::Client cli(u.scheme + "://" + hostPart + ":" + std::to_string(u.port));
  if (!cli.is_valid()) {
    out.error = "the client could not be made for this address";
    return out;
  }
  auto sec = [](std::chrono::milliseconds ms) { return static_cast<time_t>(ms.count() / 1000); };
  auto usec = [](std::chrono::milliseconds ms) { return static_cast<time_t>((ms.count() % 1000) * 1000); };
  cli.set_connection_timeout(sec(limits_.connectTimeout), usec(limits_.connectTimeout));
  // Per-read bounds a little past the whole request's, so the watchdog below is the one that fires.
  auto perRead = limits_.totalTimeout + std::chrono::milliseconds(1000);
  cli.set_read_timeout(sec(perRead), usec(perRead));
  cli.set_write_timeout(sec(perRead), usec(perRead));
  cli.set_follow_location(false);
  cli.set_keep_alive(false);
  if (u.scheme == "https") {
    cli.enable_server_certificate_verification(true);
    if (!caFile_.empty()) cli.set_ca_cert_path(caFile_.c_str());
  }

  httplib::Request req;
  req.method = request.method;
  req.path = u.path;
  req.set_header("Accept", "application/json");
  if (request.method == "POST") {
    req.body = request.body;
    req.set_header("Content-Type", request.contentType);
  }
  bool tooBig = false;
  std::string body;
  req.content_receiver = [&](const char* data, size_t len, uint64_t, uint64_t) {
    if (body.size() + len > limits_.maxBody) {
      tooBig = true;
      return false;
    }
    body.append(data, len);
    return true;
  };

  // The library's timeouts are per read; a watchdog bounds the whole request.
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::atomic<bool> timedOut{false};
  std::atomic<bool> cancelled{false};
  std::thread watchdog([&] {
    auto deadline = std::chrono::steady_clock::now() + limits_.totalTimeout;
    std::unique_lock lock(m);
    while (!done) {
      if (cancel && *cancel) {
        cancelled = true;
        cli.stop();
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        timedOut = true;
        cli.stop();
        return;
      }
      cv.wait_for(lock, std::chrono::milliseconds(20));
    }
  });
  httplib::Result res = cli.send(req);
  {
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_one();
  watchdog.join();

  if (cancelled) {
    out.error = "cancelled";
  } else if (tooBig) {
    out.error = "the answer is larger than " + std::to_string(limits_.maxBody / 1024) + " KiB";
  } else if (timedOut) {
    out.error = "no answer within " + std::to_string(limits_.totalTimeout.count() / 1000) + " s";
  } else if (!res) {
    out.error = httplib::to_string(res.error());
    if (res.error() == httplib::Error::SSLServerVerification) out.error += " (the certificate is not trusted or does not name this host)";
  } else {
    out.status = res->status;
    out.body = std::move(body);
  }
  return out;
}

#endif

}  // namespace engine::services
