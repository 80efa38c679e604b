#pragma once
// What the win and the lose screen share: the reward label counting, the claim buttons and their
// animation, the plain and the doubled claim, and the way on after the coins (chest screen or reload).
#include <string>

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/UIScreen.h"

class OpenChestUIHandler;

class ResultScreen : public UIScreen {
 public:
  engine::ui::Text* rewardEndGameTxt = nullptr;
  engine::ui::RectTransform* rectTitle = nullptr;
  engine::ui::RectTransform* claimBtn = nullptr;
  engine::ui::RectTransform* claimx2Btn = nullptr;
  engine::Ease ease = engine::Ease::OutQuad;
  engine::ui::Slider* damegePercent = nullptr;
  engine::ui::Text* percentTxt = nullptr;
  engine::ui::Text* levelTxt = nullptr;
  engine::ui::Image* currentMapImg = nullptr;
  engine::ui::Image* nextMapImg = nullptr;
  engine::ui::Text* currentMapTxt = nullptr;
  engine::ui::Text* nextMapTxt = nullptr;
  engine::ui::RectTransform* coinImg = nullptr;
  OpenChestUIHandler* openChestUIHandler = nullptr;
  double reward = 0;
  bool wasRewarded = false;

  void TurnOn() override;
  void TurnOff() override;
  void NewGame();
  void ClaimBtn();
  void OnBtnRewardBonusClick();
  void OnSuccessRewardBonus();

  void OnEnable() override;
  void OnDisable() override;

  // Seconds since the screen opened (its buttons may be pressed from then on).
  double OpenedAt() const { return openedAt_; }
  // True once the reload into the next level has been asked for.
  bool Reloading() const { return reloading_; }

 protected:
  void StopLoops() override;
  virtual engine::Event<>& CoinAnimComplete() = 0;
  virtual int PlainCoins() const = 0;
  virtual int DoubleCoins() const = 0;
  virtual void BeforeReload() {}

  void ShowMaps();
  void SetProgress(int value);
  // Counts the reward label from 0 over `seconds`, then runs the claim-button animation.
  void CountReward(float seconds);
  void ClaimAnim();
  void ReloadScene();
  void OpenChestUi();

 private:
  void Pay(int coins, double amount);
  void CountDown();
  void OnCoinEnd();
  engine::Routine AfterCoins();
  engine::Routine ShowPlainClaimLater();
  engine::Subscription coinEnd_;
  double openedAt_ = -1;
  bool reloading_ = false;
};
