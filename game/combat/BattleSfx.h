#pragma once
// Battle sounds go to the world's feedback, like the units' own.
#include <string_view>

#include "game/core/GameServices.h"

namespace BattleSfx {
inline void Play(engine::World& world, std::string_view key, float volumeScale) {
  GameServices::Of(world).feedback().PlaySound(key, volumeScale);
}
}  // namespace BattleSfx
