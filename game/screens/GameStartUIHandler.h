#pragma once
// The board-phase home screen: level label, arena icons, buy buttons, the fight button, the reward
// activities' entry buttons, the boss warning of every tenth level and the tutorial's pointing hand.
#include <string>

#include "engine/core/Math.h"
#include "game/screens/BaseUIHandler.h"
#include "game/screens/IScaleOnClick.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

class GameStartUIHandler : public BaseUIHandler, public IScaleOnClick {
 public:
  engine::GameObject* buyMeleeBtn = nullptr;
  engine::GameObject* buyRangeBtn = nullptr;
  engine::GameObject* fightBtn = nullptr;
  engine::GameObject* handImg = nullptr;
  engine::ui::RectTransform* warningBossHolder = nullptr;
  engine::ui::CanvasGroup* warningGroup = nullptr;
  engine::ui::Image* currentMapImg = nullptr;
  engine::ui::Image* nextMapImg = nullptr;
  engine::ui::Text* currentMapTxt = nullptr;
  engine::ui::Text* nextMapTxt = nullptr;
  engine::GameObject* mergeCam = nullptr;
  engine::GameObject* dailyRewardBtn = nullptr;
  // Seconds the screen stays after the fight button.
  float closeAfterFight = 5;

  void TurnOn() override;
  void TurnOff() override;
  void StartBtn();
  bool Fought() const { return fought_; }
  // It stays a few seconds after the fight button while the battle begins.
  bool Leaving() const override { return fought_; }
  void SetOffCombatBtn();
  void SetBuyMeleeBtn(bool isShow);
  void SetBuyRangeBtn(bool isShow);
  void SetFightBtn(bool isShow);
  void SetHand(bool isShow, engine::Vec3 pos);
  void ShowWarningBoss();
  void SetGiftBoxReward() override;
  void ShowMapImg(const std::string& currentMapIcon, const std::string& nextMapIcon);
  void Scale(engine::GameObject& obj) override;

  void OnEnable() override;

 protected:
  void StopLoops() override;

 private:
  engine::Routine TurnOffLater();
  void HideWarning();
  bool fought_ = false;
};
