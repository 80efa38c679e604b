#pragma once
// The board's tutorial seam, answered by the scene's TutorialManager: the merge step opens the board
// to drags; the buy buttons and the merged warrior raise the step events.
#include "game/core/Tutorial.h"

namespace engine {
class World;
}

class TutorialService : public Tutorial {
 public:
  explicit TutorialService(engine::World& world) : world_(world) {}
  bool InMergeStep() const override;
  void BuyStepDone(CombatType kind) override;
  void HeroPlaced() override;

 private:
  engine::World& world_;
};
