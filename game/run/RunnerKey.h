#pragma once
// A key on the road: one more key for the chests, up to 3.
#include "engine/core/Component.h"
#include "game/run/ITriggerEnter.h"

class RunnerKey : public engine::Component, public ITriggerEnter {
 public:
  void OnTrigger(engine::GameObject& toucher) override;
};
