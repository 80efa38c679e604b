#pragma once
#include "engine/core/Math.h"

namespace engine {

// One evaluated point of a road: world position and frame, and its fraction of the road's length.
struct SplineSample {
  Vec3 position;
  Vec3 forward = Vec3::Forward();
  Vec3 up = Vec3::Up();
  Vec3 right = Vec3::Right();
  double percent = 0.0;

  Quat rotation() const { return Quat::LookRotation(forward, up); }
};

}  // namespace engine
