#pragma once
// A moving road part. Each kind starts its endless linear motion on its first frame and freezes where
// it is when the master reaches the goal (and when destroyed).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Obstacle : public engine::Component {
 public:
  float time = 1;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void Freeze();
  engine::Subscriptions subs_;
};
