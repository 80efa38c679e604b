#pragma once
// A board that is up with the given units (tests).
#include "game/core/BoardLayout.h"

class RecordingBoardLayout : public BoardLayout {
 public:
  bool Up() const override { return true; }
  std::vector<BoardEntry> Heroes() const override { return heroes; }
  std::vector<BoardEntry> Monsters() const override { return monsters; }

  std::vector<BoardEntry> heroes, monsters;
};
