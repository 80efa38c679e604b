/*
 * Forwards the board's tutorial calls to TutorialManager; with no manager present the merge step
 * counts as closed, and any non-melee purchase raises EndStep2.
 */
#include "game/board/TutorialService.h"

#include "game/board/TutorialManager.h"
#include "game/combat/CombatType.h"

bool TutorialService::InMergeStep() const { return TutorialManager::Instance && TutorialManager::Instance->IsInMergeStep(); }

void TutorialService::BuyStepDone(CombatType kind) {
  (kind == CombatType::Melee ? TutorialManager::EndStep1 : TutorialManager::EndStep2).Raise();
}

void TutorialService::HeroPlaced() { TutorialManager::EndStep3.Raise(); }
