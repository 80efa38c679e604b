#pragma once
// What the rest of the game asks of the merge board and its scene. This base is an empty board.
#include <vector>

#include "game/core/BoardEntry.h"

enum class CombatType;

class Board {
 public:
  virtual ~Board() = default;
  // The layout to save; `has` is false when no board is up (the saved layout stays as it is).
  virtual bool HasLayout() const { return false; }
  virtual std::vector<BoardEntry> Heroes() const { return {}; }
  virtual std::vector<BoardEntry> Monsters() const { return {}; }
  virtual bool PointerOverUi() const { return false; }
  // Free units of a kind granted since the buy button last asked.
  virtual int PendingFreeUnits(CombatType kind) { (void)kind; return 0; }
  virtual void ReloadScene() {}
};
