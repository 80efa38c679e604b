#pragma once
// The run-phase lose screen: one revive per level for a rewarded advertisement, or try again.
//
// The run phase opens it through the router with TurnOn(), after setting revivePointPassed (the master
// has passed a revive point), and listens to onRevive to bring the master back.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/screens/UIScreen.h"

class LoseRunnerUIHandler : public UIScreen {
 public:
  engine::GameObject* reviveBtn = nullptr;
  bool canRevive = true;
  // Whether the master's revive positions are non-empty when the screen opens.
  bool revivePointPassed = false;
  // Raised on a paid revive, after the screen starts closing.
  engine::Event<> onRevive;

  void TurnOn() override;
  void TurnOff() override;
  void ReviveBtn();
  void TryAgainBtn();
  void OnSuccessRewardAds();
  bool Reloading() const { return reloading_; }

 protected:
  engine::Routine OnTurnOn() override;

 private:
  void ShowBannerHideMrec();
  bool reloading_ = false;
};
