#pragma once
// Shows the router's "Reward Ads Not Ready" notice when a rewarded ad is asked for while none is ready.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AdNoticeLink : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subs_;
};
