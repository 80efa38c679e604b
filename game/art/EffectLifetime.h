#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Ends a one-shot effect: destroys its object after `seconds`, or deactivates it (pools) — the
// clock restarts whenever the object is enabled again.
class EffectLifetime : public engine::Component {
 public:
  float seconds = 1;
  bool deactivate = false;
  void OnEnable() override { left_ = seconds; }
  void Update() override;

 private:
  float left_ = 1;
};
