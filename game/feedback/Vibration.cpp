/*
 * Sends timed and patterned vibrations to the current haptics service after asking HapticFeedback
 * whether the player allows them; without a service they do nothing.
 */
#include "game/feedback/Vibration.h"

#include "engine/services/haptics/Haptics.h"
#include "game/core/LogUtils.h"
#include "game/feedback/HapticFeedback.h"

using engine::services::Haptics;

namespace {
// The device's default short buzz.
constexpr int kDefaultMilliseconds = 400;
}  // namespace

void Vibration::Vibrate() {
  if (!HapticFeedback::Enabled()) return;
  if (Haptics* h = Haptics::Current()) h->Vibrate(kDefaultMilliseconds);
}

void Vibration::Vibrate(long milliseconds) {
  if (!HapticFeedback::Enabled()) return;
  LogUtils::Log("Android Vib");
  if (Haptics* h = Haptics::Current()) h->Vibrate(int(milliseconds));
}

void Vibration::Vibrate(const std::vector<long>& pattern, int repeat) {
  if (!HapticFeedback::Enabled()) return;
  // The service takes ints, so each long in the pattern is narrowed and has to fit an int.
  if (Haptics* h = Haptics::Current()) h->Vibrate(std::vector<int>(pattern.begin(), pattern.end()), repeat);
}

// Asks about the device alone, so the answer doesn't depend on the player's setting.
bool Vibration::HasVibrator() {
  Haptics* h = Haptics::Current();
  return h && h->HasVibrator();
}

// Left ungated, so a vibration already under way can be stopped after the setting is turned off.
void Vibration::Cancel() {
  if (Haptics* h = Haptics::Current()) h->Cancel();
}
