#pragma once
// Brings notices to the router's toast: "Reward Ads Not Ready" when a rewarded ad is asked for while none
// is ready, and the game manager's notices (a save that failed).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AdNoticeLink : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subs_;
};
