/*
 * Keeps the shared list of enabled floors in step with enabling and disabling, without duplicates.
 */
#include "game/art/ArenaFloor.h"

#include <algorithm>

void ArenaFloor::OnEnable() {
  if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void ArenaFloor::OnDisable() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }
