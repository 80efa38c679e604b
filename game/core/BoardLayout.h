#pragma once
// The live board as the profile saves it; the match manager puts its own in while it exists.
// This base has no board up: saves keep the stored layout.
#include <vector>

#include "game/core/BoardEntry.h"

class BoardLayout {
 public:
  virtual ~BoardLayout() = default;
  virtual bool Up() const { return false; }
  virtual std::vector<BoardEntry> Heroes() const { return {}; }
  virtual std::vector<BoardEntry> Monsters() const { return {}; }
};
