#pragma once
// Passes the watcher's rewarded-ad availability to the buy button on the same object while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class RewardAdsListener : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subs_;
};
