/*
 * Stands in for a tutorial: records bought kinds and counts placed heroes, with a settable answer
 * for the merge step.
 */
#pragma once
#include <vector>

#include "game/core/Tutorial.h"

class RecordingTutorial : public Tutorial {
 public:
  bool InMergeStep() const override { return inMergeStep; }
  void BuyStepDone(CombatType kind) override { buySteps.push_back(kind); }
  void HeroPlaced() override { ++heroesPlaced; }

  bool inMergeStep = false;
  std::vector<CombatType> buySteps;
  int heroesPlaced = 0;
};
