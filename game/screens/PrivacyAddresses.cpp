/*
 * Loads the two legal-page addresses from privacy.json and keeps one shared copy for the screens
 * that show them. Load only returns a value; the caller has to pass it to SetShared before Shared
 * gives anything but the defaults.
 */
#include "game/screens/PrivacyAddresses.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/platform/OpenUrl.h"

namespace {
// The pages are web pages: of what the system may open, only http and https.
bool IsWebAddress(const std::string& url) {
  if (!engine::OpenUrl::IsAllowed(url)) return false;
  // The scheme is compared in lower case, so "HTTPS:" passes, while a "mailto:" address is refused
  // here even if the system may open it.
  std::string scheme = url.substr(0, url.find(':'));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

PrivacyAddresses& SharedSlot() {
  static PrivacyAddresses shared;
  return shared;
}
}  // namespace

PrivacyAddresses PrivacyAddresses::Load(const std::string& dataDir, std::string* error) {
  PrivacyAddresses out;
  const std::string path = dataDir + "/privacy.json";
  std::string content;
  const int rc = engine::ReadRegularFile(path, content, 1 << 20);
  if (rc == ENOENT) return out;
  // A failure returns fresh defaults, not the half-filled result: a good termsOfService followed
  // by a numeric privacyPolicy leaves both at their defaults.
  auto fail = [&](const std::string& what) {
    if (error) *error = path + ": " + what;
    return PrivacyAddresses{};
  };
  if (rc) return fail(engine::DescribeFileError(rc));
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // line tests.
  nlohmann::json j = nlohmann::json::parse(content, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  for (auto [field, target] : {std::pair{"termsOfService", &out.termsOfService}, {"privacyPolicy", &out.privacyPolicy}}) {
    if (!j.contains(field)) continue;
    if (!j[field].is_string() || !IsWebAddress(j[field].get<std::string>()))
      return fail(std::string("field ") + field + " must be an http(s) address");
    *target = j[field].get<std::string>();
  }
  return out;
}

const PrivacyAddresses& PrivacyAddresses::Shared() { return SharedSlot(); }

void PrivacyAddresses::SetShared(const PrivacyAddresses& a) { SharedSlot() = a; }
