#pragma once
// The bonus pack: a lump of coins for a rewarded ad. Whoever opens it sets the amount and the placement
// first (the router's SetBonusPackReward / SetBonusPackReward2).
#include <string>

#include "game/screens/UIScreen.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class BonusPackUIHandler : public UIScreen {
 public:
  engine::ui::RectTransform* popup = nullptr;
  engine::ui::RectTransform* rewardBtn = nullptr;
  engine::ui::Text* rewardTxt = nullptr;
  bool anim = false;
  std::string currentPlacement;
  double reward = 1000;

  void TurnOn() override;
  void SetReward(double value, const std::string& placement);
  void CloseBtn();
  void OnClaimBtnClick();

 protected:
  engine::Routine OnTurnOn() override;
};
