#pragma once
// Battle sounds go to the current world's feedback, like the units' own.
#include <string_view>

#include "game/core/GameServices.h"

namespace BattleSfx {
inline void Play(std::string_view key, float volumeScale) { GameServices::Current().feedback().PlaySound(key, volumeScale); }
}  // namespace BattleSfx
