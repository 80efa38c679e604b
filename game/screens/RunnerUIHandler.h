#pragma once
// The run-phase HUD: the balls carried, and until the run begins a swiping hand and a tap-to-play hint.
#include "engine/core/Event.h"
#include "game/screens/UIScreen.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class RunnerUIHandler : public UIScreen {
 public:
  engine::ui::Text* numZuboTxt = nullptr;
  engine::ui::RectTransform* hand = nullptr;
  engine::GameObject* swipe = nullptr;
  engine::ui::RectTransform* tapToPlay = nullptr;

  void UpdateZuboTxt(int value);
  void TurnOffSwipe();

  void Start() override;

 protected:
  engine::Routine OnTurnOn() override;
};
