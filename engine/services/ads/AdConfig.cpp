/*
 * Reads ad settings from JSON on top of the values the object already holds. LoadFile fetches the
 * text and passes it to Parse, which checks each key it knows and stops at the first bad one.
 * Unknown top-level keys are ignored, but an unknown name under "formats" is an error.
 * ApplyEnvironment overwrites fill and failure, so it has to run after loading: a later Parse
 * could set them again.
 */
#include "engine/services/ads/AdConfig.h"

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine::ads {

// Leaves `out` untouched on false. Interactive and Instant have no text form here.
bool ParseAdWatchMode(const std::string& text, AdWatchMode& out) {
  if (text == "watch") out = AdWatchMode::Watch;
  else if (text == "close") out = AdWatchMode::Close;
  else if (text == "fail") out = AdWatchMode::Fail;
  else return false;
  return true;
}

namespace {
bool Fail(std::string* error, const std::string& msg) {
  if (error) *error = msg;
  return false;
}
}  // namespace

bool AdConfig::Parse(const std::string& text, const std::string& fileName, std::string* error) {
  // With exceptions off, bad syntax yields a discarded value, which the next line tests.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Fail(error, fileName + ": not a JSON object");
  // An absent key succeeds and leaves `out` alone; both limits are inclusive.
  auto number = [&](const nlohmann::json& o, const char* key, const std::string& where, double lo, double hi,
                    auto& out) {
    if (!o.contains(key)) return true;
    const auto& v = o[key];
    // The type test comes first because get<double>() throws on a non-number.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
      return Fail(error, fileName + ": " + where + key + ": expected a number from " + std::to_string(lo) + " to " +
                             std::to_string(hi));
    // Converts to the field's own type, so a seed of 7.9 becomes 7.
    out = static_cast<std::decay_t<decltype(out)>>(v.get<double>());
    return true;
  };
  if (j.contains("formats")) {
    const auto& fs = j["formats"];
    if (!fs.is_object()) return Fail(error, fileName + ": formats: expected an object");
    for (auto it = fs.begin(); it != fs.end(); ++it) {
      int found = -1;
      for (int i = 0; i < int(AdFormat::Count); ++i)
        if (it.key() == AdFormatKey(AdFormat(i))) found = i;
      if (found < 0) return Fail(error, fileName + ": formats." + it.key() + ": no such ad format");
      if (!it->is_object()) return Fail(error, fileName + ": formats." + it.key() + ": expected an object");
      Format& f = formats[size_t(found)];
      const std::string where = "formats." + it.key() + ".";
      if (!number(*it, "fill", where, 0, 1, f.fill) || !number(*it, "latency", where, 0, 600, f.latency)) return false;
      if (it->contains("failure")) {
        const auto& v = (*it)["failure"];
        // A value that is not a string compares unequal to both and ends in the error, without
        // throwing.
        if (v == "no_fill") f.failure = AdErrorCode::NoFill;
        else if (v == "network_error") f.failure = AdErrorCode::NoNetwork;
        else return Fail(error, fileName + ": " + where + "failure: expected \"no_fill\" or \"network_error\"");
      }
    }
  }
  // The first failure skips the rest. The seed's limit of 4e9 stays below 4294967295, the largest
  // 32-bit unsigned value.
  if (!number(j, "closeDelay", "", 0, 60, closeDelay) || !number(j, "collapseAfter", "", 0, 60, collapseAfter) || !number(j, "rewardedSeconds", "", 0.1, 120, rewardedSeconds) ||
      !number(j, "interstitialSeconds", "", 0.1, 120, interstitialSeconds) || !number(j, "seed", "", 0, 4e9, seed))
    return false;
  if (j.contains("consentRequired")) {
    if (!j["consentRequired"].is_boolean()) return Fail(error, fileName + ": consentRequired: expected true or false");
    consentRequired = j["consentRequired"].get<bool>();
  }
  return true;
}

bool AdConfig::LoadFile(const std::string& path, std::string* error) {
  std::string text;
  const int rc = ReadRegularFile(path, text, 1 << 20);
  // A missing file counts as success and leaves *error unset.
  if (rc == ENOENT) return true;
  if (rc == kNotRegularFile) {
    Log::Warning(path + ": " + DescribeFileError(rc) + "; going on without it");
    return true;
  }
  if (rc) return Fail(error, path + ": cannot be read: " + DescribeFileError(rc));
  return Parse(text, path, error);
}

void AdConfig::ApplyEnvironment() {
  const char* off = std::getenv("MR_OFFLINE");
  // Only the exact text "1" switches offline on; "true" does nothing.
  if (!off || std::string(off) != "1") return;
  offline = true;
  for (Format& f : formats) {
    f.fill = 0;
    f.failure = AdErrorCode::NoNetwork;
  }
}

}  // namespace engine::ads
