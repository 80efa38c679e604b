#pragma once
// How the local ad networks behave: per format the chance that a load fills, the load latency and the
// error a missed fill reports; the lengths of full-screen ads; how unattended runs treat a shown ad.
// Read from ads.json; every field is optional.
#include <array>
#include <string>
#include <vector>

#include "engine/services/ads/AdError.h"
#include "engine/services/ads/AdFormat.h"

namespace engine::ads {

// What happens to a full-screen ad once it is on screen.
enum class AdWatchMode {
  Interactive,  // the player closes it (windowed default)
  Instant,      // watched to its end at once (headless default)
  Watch,        // plays its whole length, then closes itself
  Close,        // closed at the first chance: a rewarded ad then pays nothing
  Fail,         // fails to display
};

// "watch", "close", "fail"; false for anything else.
bool ParseAdWatchMode(const std::string& text, AdWatchMode& out);

class AdConfig {
 public:
  struct Format {
    double fill = 1.0;                         // chance in [0, 1] that a load succeeds
    float latency = 0.3f;                      // seconds from the request to the answer
    AdErrorCode failure = AdErrorCode::NoFill;  // what a missed fill reports
  };

  std::array<Format, size_t(AdFormat::Count)> formats{};
  float closeDelay = 3.0f;         // seconds before an interstitial or app-open ad can be closed
  float collapseAfter = 3.0f;      // an expanded collapsible banner folds by itself after this
  float rewardedSeconds = 5.0f;    // length of a rewarded ad
  float interstitialSeconds = 5.0f;  // an unattended interstitial closes itself after this
  bool consentRequired = false;    // the player is in a region that needs an ad-consent form
  bool offline = false;            // MR_OFFLINE=1
  unsigned seed = 7;
  AdWatchMode watchMode = AdWatchMode::Interactive;

  Format& Of(AdFormat f) { return formats[size_t(f)]; }
  const Format& Of(AdFormat f) const { return formats[size_t(f)]; }

  // Merges the fields of a JSON text; false with *error naming the file and field on bad input
  // (fields read before the bad one stay applied).
  bool Parse(const std::string& text, const std::string& fileName, std::string* error);
  // Reads the file when it exists; a missing file keeps the defaults.
  bool LoadFile(const std::string& path, std::string* error);
  // MR_OFFLINE=1: no load ever fills, as without a network.
  void ApplyEnvironment();
};

}  // namespace engine::ads
