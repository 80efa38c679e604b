#pragma once
// The fight button's effect (until the start screen exists): the board camera goes, the battle-start
// event is raised (agents on, health bars shown, buy buttons hidden) and the match starts.
#include "engine/core/Component.h"

class FightButton : public engine::Component {
 public:
  // Pressed by the button, or by the app's --fight-at.
  static void StartBtn();
  static bool Started();
};
