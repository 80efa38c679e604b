#pragma once
// Battle sounds go through the same hook as the units' own (bound by the sound layer).
#include <string_view>

#include "game/combat/CharacterStats.h"

namespace BattleSfx {
inline void Play(std::string_view key, float volumeScale) {
  if (CharacterStats::playSound) CharacterStats::playSound(key, volumeScale);
}
}  // namespace BattleSfx
