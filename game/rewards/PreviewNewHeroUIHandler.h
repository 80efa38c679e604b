#pragma once
// The first time a hero kind stands on the board: the new hero turning on a pedestal with its damage and
// health, and the warrior price in coins for a rewarded ad. Closing flies the pedestal to the dictionary.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/screens/UIScreen.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
class HeroPortrait;

struct HeroUIName {
  std::string charName;
};

class PreviewNewHeroUIHandler : public UIScreen {
 public:
  engine::ui::Text* damegeTxt = nullptr;
  engine::ui::Text* healthTxt = nullptr;
  engine::ui::Text* nameTxt = nullptr;
  engine::ui::RectTransform* bg = nullptr;
  engine::ui::RectTransform* popupRect = nullptr;
  engine::ui::RectTransform* lightRect = nullptr;
  engine::ui::RectTransform* targetTrans = nullptr;
  engine::ui::Text* rewardTxt = nullptr;
  std::vector<HeroUIName> heroUINames;
  HeroPortrait* newHero = nullptr;
  double reward = 0;

  void TurnOn(const std::string& charName) override;
  void TurnOff() override;
  void ClaimBtn();
  void ExitBtn();

 protected:
  engine::Routine OnTurnOn() override;
  void StopLoops() override;
  void OnTurnedOff() override;

 private:
  std::string charName_;
  bool claimed_ = false;
};
