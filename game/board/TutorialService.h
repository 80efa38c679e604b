#pragma once
// The board's tutorial seam, answered by the scene's TutorialManager: the merge step opens the board
// to drags; the buy buttons and the merged warrior raise the step events.
#include "game/core/Tutorial.h"

class TutorialService : public Tutorial {
 public:
  bool InMergeStep() const override;
  void BuyStepDone(CombatType kind) override;
  void HeroPlaced() override;
};
