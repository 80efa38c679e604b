#pragma once
// A decoration bobbing up and down; neighbours with other wave layers bob out of step, as a wave.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SmoothWave : public engine::Component {
 public:
  float offset = 2;
  float timeWave = 1;
  int maxLayer = 5;
  int waveLayer = 0;
  float currentY = 0;
  float val = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Subscriptions subs_;
};
