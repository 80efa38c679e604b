/*
 * Decides which addresses may be used, before anything is sent. ParseUrl() splits an address into
 * scheme, host, port and path and stops at the first rule it breaks, giving the reason. It asks
 * IsLoopbackHost() last, as plain http depends on the host. Both work on the text alone and look
 * up no names.
 */
#include "engine/services/http/HttpClient.h"

#include <arpa/inet.h>
#include <cctype>

namespace engine::services {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// For IPv4 the whole 127 block counts, since only the top byte is compared (0x7F000001 >> 24 is
// 127); for IPv6 only ::1 does. A name other than localhost fails both parses and is not loopback,
// whatever it resolves to.
bool HttpClient::IsLoopbackHost(const std::string& host) {
  std::string h = Lower(host);
  if (h == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

// On failure out may be partly filled, so use it only after true.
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
    // At most five digits keep p small: 99999 is the largest it can reach before the range check.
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
  // An address with a query but no path, such as one ending in ?a=1, gets the path /?a=1.
  if (out.path.empty() || out.path[0] != '/') out.path = "/" + out.path;
  if (size_t hash = out.path.find('#'); hash != std::string::npos) out.path.resize(hash);
  if (out.scheme == "http" && !IsLoopbackHost(out.host))
    return fail("plain http is used only on this machine; use https");
  return true;
}

}  // namespace engine::services
