#pragma once
// Home-screen behaviours: the level label, the free-spin countdown, the attention marks of the weekly
// reward and dictionary buttons, the pulsing money button and the bonus pack label.
// An entry button whose screen is not built yet stays hidden.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "game/screens/UIScreen.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class BaseUIHandler : public UIScreen {
 public:
  engine::ui::Text* levelIndex = nullptr;
  engine::ui::Text* idleTimeTxt = nullptr;
  engine::ui::Text* bonusPackTxt = nullptr;
  engine::GameObject* rewardAds = nullptr;
  engine::GameObject* rewardWeek = nullptr;
  engine::GameObject* spinBtn = nullptr;
  engine::GameObject* rewardWeekPing = nullptr;
  engine::GameObject* dictionaryPing = nullptr;
  engine::ui::RectTransform* dictionaryBtn = nullptr;
  UIScreen* rewardWeekUIHandler = nullptr;
  UIScreen* dictionaryUIHandler = nullptr;
  // The local date and time in 100-nanosecond ticks since 1 January of year 1 (the game's clock unless set).
  std::function<uint64_t()> clock;

  void TurnOn() override;
  void TurnOff() override;
  void RewardWeekUiOpen();
  void DictionaryUiOpen();
  void DictionaryUiClose();
  virtual void SetGiftBoxReward();
  void AddMoneyBtn();
  void TurnOffSomeButton();
  void DictionaryBtnShake();
  double GetPriceMelee();
  static uint64_t DeviceNowTicks(engine::World& world);
  uint64_t NowTicks() const;
  // One tick of the idle-time routine: countdown label and weekly mark.
  void RefreshIdleTime();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 protected:
  // The label, the idle-time routine, the pulse and the level-1 rule.
  void ShowHome();
  void StopLoops() override;
  void OnTurnedOff() override;
  engine::Routine IdleTime();
  void HideMissingEntries();

  engine::Subscriptions subs_;
  engine::RoutineHandle idle_;
};
