/*
 * Sends plain vibrations to the world's Haptics service and does nothing where that service is
 * absent. The Vibrate overloads first ask HapticFeedback whether haptics are enabled; HasVibrator
 * and Cancel skip that check, so a cancel still goes through after the player has switched
 * vibration off.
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

void Vibration::Vibrate(engine::World& world) {
  if (!HapticFeedback::Enabled(world)) return;
  if (Haptics* h = Haptics::Of(world)) h->Vibrate(kDefaultMilliseconds);
}

void Vibration::Vibrate(engine::World& world, long milliseconds) {
  if (!HapticFeedback::Enabled(world)) return;
  LogUtils::Log("Android Vib");
  if (Haptics* h = Haptics::Of(world)) h->Vibrate(int(milliseconds));
}

// Entries are narrowed from long to int one by one, so each must fit an int.
void Vibration::Vibrate(engine::World& world, const std::vector<long>& pattern, int repeat) {
  if (!HapticFeedback::Enabled(world)) return;
  if (Haptics* h = Haptics::Of(world)) h->Vibrate(std::vector<int>(pattern.begin(), pattern.end()), repeat);
}

bool Vibration::HasVibrator(const engine::World& world) {
  Haptics* h = Haptics::Of(world);
  return h && h->HasVibrator();
}

void Vibration::Cancel(const engine::World& world) {
  if (Haptics* h = Haptics::Of(world)) h->Cancel();
}
