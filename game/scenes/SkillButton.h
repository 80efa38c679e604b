#pragma once
// A battle skill button: a press spends one charge from the profile (or, with none left, costs a
// rewarded advertisement) and locks the button for `timeCoolDown` seconds with a countdown.
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class SkillButton : public engine::Component {
 public:
  engine::ui::Image* fillImg = nullptr;
  engine::ui::Text* coolDownTxt = nullptr;
  engine::ui::Text* amountTxt = nullptr;
  engine::GameObject* adsImg = nullptr;
  float timeCoolDown = 5;
  bool inCoolDown = false;

  void Start() override;
  virtual void OnClick();
  virtual void ShowAmount();

  virtual int Amount() const = 0;
  // Writes the profile, shows the number, saves, and shows the advertisement marker at 0 or below.
  virtual void SetAmount(int v) = 0;
  // The skill's effect, then the cooldown.
  virtual void MeteoriteAttack() = 0;

 protected:
  void ShowAmountOf(int v);
  void StartCoolDown();
  engine::Routine CoolDown();
};
