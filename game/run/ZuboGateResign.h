#pragma once
// A gate's throwing zone: while the master is inside, it throws balls at the gate.
#include "engine/core/Component.h"
#include "game/run/ITriggerEnter.h"
#include "game/run/ITriggerExit.h"

class ZuboGate;

class ZuboGateResign : public engine::Component, public ITriggerEnter, public ITriggerExit {
 public:
  ZuboGate* zuboGate = nullptr;

  void Start() override;
  void OnTrigger(engine::GameObject& toucher) override;
  void OnExit(engine::GameObject& toucher) override;
};
