/*
 * Opens the merge step when EndStep2 is raised while this component is enabled.
 */
#include "game/board/TutorialManager.h"

void TutorialManager::OnEnable() {
  mergeStep_ = EndStep2(world()).Subscribe([this] { inMergeStep_ = true; });
}

void TutorialManager::OnDisable() { mergeStep_.Reset(); }
