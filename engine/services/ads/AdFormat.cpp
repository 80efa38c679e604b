/*
 * Maps ad formats to their two sets of names and tells which ones cover the screen. Count is the
 * number of formats, not a format, so both name functions answer "?" for it.
 */
#include "engine/services/ads/AdFormat.h"

namespace engine::ads {

const char* AdFormatKey(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
    case AdFormat::MRec: return "mrec";
    case AdFormat::AppOpen: return "app_open";
    case AdFormat::CollapsibleBanner: return "collapsible_banner";
    case AdFormat::Native: return "native";
    case AdFormat::Count: break;
  }
  return "?";
}

const char* AdFormatLabel(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
    case AdFormat::AppOpen: return "APPOPEN";
    // Both banner kinds share one label, so the label cannot be turned back into a format; the key
    // can.
    case AdFormat::CollapsibleBanner: return "BANNER";
    case AdFormat::Native: return "NATIVE";
    case AdFormat::Count: break;
  }
  return "?";
}

bool IsFullScreen(AdFormat f) {
  return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen;
}

}  // namespace engine::ads
