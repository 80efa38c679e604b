#pragma once
// A decoration turning once about its local z axis every 2 s until the goal.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Rotator : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Subscriptions subs_;
};
