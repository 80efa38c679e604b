#pragma once
// The seven-day hero calendar: once per 24 hours (the clock shared with the daily reward) the next day's
// hero stands on an empty hero cell, or two of them for a rewarded ad. After the last day the calendar
// starts a new week.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/screens/UIScreen.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
class RewardWeek;

class RewardWeekUIHandler : public UIScreen {
 public:
  std::vector<RewardWeek*> rewardWeeks;
  engine::ui::RectTransform* claimBtn = nullptr;
  engine::ui::RectTransform* claimx2Btn = nullptr;
  // The slide-in panel.
  engine::ui::RectTransform* popup = nullptr;
  engine::Vec2 popupOuter{0, -1400};
  engine::Vec2 popupInner{0, 0};
  float popupTime = 0.4f;
  engine::Ease popupEase = engine::Ease::OutBack;
  engine::GameObject* claimTxtGray = nullptr;
  engine::GameObject* claimBgGray = nullptr;
  engine::GameObject* claimx2Gray = nullptr;
  engine::ui::Text* timeTxt = nullptr;
  bool canClaim = false;

  void TurnOff() override;
  void ClaimBtn();
  void ClaimDoubleBtn();
  void UpdateReward();
  void ClaimGray();
  void ClaimAnim(int day);
  // The calendar day (0-based) the next claim pays, and the days shown ticked.
  int NextDay() const;
  int TickedDays() const;

 protected:
  engine::Routine OnTurnOn() override;
  void OnTurnedOff() override;

 private:
  void Pay(int num);
  engine::Routine Countdown();
  engine::RoutineHandle countdown_;
};
