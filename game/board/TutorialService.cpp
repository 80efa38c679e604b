/*
 * Passes the board's tutorial calls on to TutorialManager; with no manager, the merge step counts
 * as closed.
 */
#include "game/board/TutorialService.h"

#include "game/board/TutorialManager.h"
#include "game/combat/CombatType.h"

bool TutorialService::InMergeStep() const {
  return TutorialManager::Instance(world_) && TutorialManager::Instance(world_)->IsInMergeStep();
}

// An archer purchase raises EndStep2, which opens the merge step.
void TutorialService::BuyStepDone(CombatType kind) {
  (kind == CombatType::Melee ? TutorialManager::EndStep1(world_) : TutorialManager::EndStep2(world_)).Raise();
}

void TutorialService::HeroPlaced() { TutorialManager::EndStep3(world_).Raise(); }
