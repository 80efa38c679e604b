#pragma once
// Pays a claimed reward through the router's coin burst. The amount is promised to the game manager
// first, so the saved profile holds it from the press on: a quit while the coins fly pays it once, and
// the save after the last coin lands (before any reload) holds the final money.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class World;
}

struct CoinClaim {
  static void Pay(engine::World& world, engine::Vec2 from, int coins, double amount, std::function<void()> onLanded);
};
