#include "game/board/TutorialManager.h"

#include "game/combat/CharacterStats.h"

// The unit raises the merge step's end through its placement notice.
void TutorialManager::OnEnable() {
  CharacterStats::onTutorialHeroPlaced = [] { EndStep3.Raise(); };
  mergeStep_ = EndStep2.Subscribe([this] { inMergeStep_ = true; });
}

void TutorialManager::OnDisable() {
  CharacterStats::onTutorialHeroPlaced = nullptr;
  mergeStep_.Reset();
}
