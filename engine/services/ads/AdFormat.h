#pragma once
#include <string>

namespace engine::ads {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen, CollapsibleBanner, Native, Count };

// The key of the format in ads.json and in logs: "interstitial", "rewarded", ...
const char* AdFormatKey(AdFormat f);
// The format name an ad-info record carries: "INTER", "REWARDED", ...
const char* AdFormatLabel(AdFormat f);
bool IsFullScreen(AdFormat f);

}  // namespace engine::ads
