/*
 * Stands in for a board with preset answers and counts reload requests without reloading anything.
 */
#pragma once
#include <utility>

#include "game/core/Board.h"

class RecordingBoard : public Board {
 public:
  bool PointerOverUi() const override { return pointerOverUi; }
  /* Hands the units out once, whichever type asks first; later calls get 0. */
  int PendingFreeUnits(CombatType) override { return std::exchange(freeUnits, 0); }
  void ReloadScene(engine::World&) override { ++reloads; }

  bool pointerOverUi = false;
  int freeUnits = 0;
  int reloads = 0;
};
