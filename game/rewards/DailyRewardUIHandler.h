#pragma once
// The daily reward panel: pick one card and claim it, or claim every card for a rewarded ad, once per
// 24 hours of the clock it shares with the weekly reward.
#include <vector>

#include "game/screens/UIScreen.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
class RewardDaily;

class DailyRewardUIHandler : public UIScreen {
 public:
  std::vector<RewardDaily*> rewardDailies;
  RewardDaily* currentReward = nullptr;
  engine::ui::RectTransform* claimBtn = nullptr;
  engine::ui::RectTransform* claimx2Btn = nullptr;
  // "Next reward in hh:mm:ss" while no claim is possible.
  engine::ui::Text* timeTxt = nullptr;
  bool canClaim = false;

  void ClaimBtn();
  void ClaimAll();
  void CloseBtn();
  bool CanReward();

 protected:
  engine::Routine OnTurnOn() override;
  void OnTurnedOff() override;

 private:
  void Refresh();
  engine::Routine Countdown();
  engine::RoutineHandle countdown_;
};
