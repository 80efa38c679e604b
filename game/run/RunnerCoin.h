#pragma once
// A coin on the road: pays a 35th of the warrior's price to whoever of the run touches it.
#include "engine/core/Component.h"
#include "game/run/ITriggerEnter.h"

class RunnerCoin : public engine::Component, public ITriggerEnter {
 public:
  static double Payment(double coinPrice);
  void OnTrigger(engine::GameObject& toucher) override;
};
