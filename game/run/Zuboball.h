#pragma once
// A ball lying on the road; whoever of the run touches it collects it for the master.
#include "engine/core/Component.h"
#include "game/run/ITriggerEnter.h"

class Zuboball : public engine::Component, public ITriggerEnter {
 public:
  void OnTrigger(engine::GameObject& toucher) override;
};
