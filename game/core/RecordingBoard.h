#pragma once
#include <utility>

#include "game/core/Board.h"

class RecordingBoard : public Board {
 public:
  bool HasLayout() const override { return hasLayout; }
  std::vector<BoardEntry> Heroes() const override { return heroes; }
  std::vector<BoardEntry> Monsters() const override { return monsters; }
  bool PointerOverUi() const override { return pointerOverUi; }
  int PendingFreeUnits(CombatType) override { return std::exchange(freeUnits, 0); }
  void ReloadScene() override { ++reloads; }

  bool hasLayout = false;
  std::vector<BoardEntry> heroes, monsters;
  bool pointerOverUi = false;
  int freeUnits = 0;
  int reloads = 0;
};
