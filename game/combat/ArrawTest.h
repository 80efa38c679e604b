#pragma once
// An Arraw lobbed on an arc: for `timeToMove` seconds its position follows the straight line from the
// launch point to the aim point raised by 3 * 4t(1 - t); then it flies on as an Arraw.
#include "game/combat/Arraw.h"

class ArrawTest : public Arraw {
 public:
  static constexpr float kArcHeight = 3.0f;

  float timeToMove = 1;
  float curTime = 0;
  engine::Vec3 startPos;

  void LateUpdate() override;
  static engine::Vec3 ArcPoint(engine::Vec3 from, engine::Vec3 to, float t);

 protected:
  void OnStart() override;
};
