#pragma once
// A deadly part: the master dies on it, a pet of the master dies on it.
#include "engine/core/Component.h"
#include "game/run/ITriggerEnter.h"

class ZuboObstacles : public engine::Component, public ITriggerEnter {
 public:
  void OnTrigger(engine::GameObject& toucher) override;
};
