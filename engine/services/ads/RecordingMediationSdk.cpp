/*
 * Counts recorded calls by their leading text and completes initialisation on demand.
 */
#include "engine/services/ads/RecordingMediationSdk.h"

namespace engine::ads {

int RecordingMediationSdk::Count(const std::string& prefix) const {
  int n = 0;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) ++n;
  return n;
}

void RecordingMediationSdk::FinishInitialization() {
  // Set before the event, so handlers that ask IsInitialized() get true.
  initialized = true;
  onSdkInitialized.Raise();
}

}  // namespace engine::ads
