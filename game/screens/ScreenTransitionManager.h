#pragma once
// The studio library's mask transition: a hole in a cover that opens over the scene, closes to black
// or frames one area.
#include "game/core/Singleton.h"
#include "game/screens/MaskTransition.h"

class ScreenTransitionManager : public Quillon::Singleton<ScreenTransitionManager>, public MaskTransition {
 public:
  ScreenTransitionManager() : MaskTransition(true) {}

  // The studio manager's developer shortcuts in its test mode: T opens the mask, Y frames an area.
  void Update() override;
};
