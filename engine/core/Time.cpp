/*
 * Advances a scaled and an unscaled clock from one frame step, taking a negative step as zero.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDt) {
  unscaledDt = std::max(0.0f, unscaledDt);
  unscaledDeltaTime_ = unscaledDt;
  unscaledTime_ += unscaledDt;
  // The cap comes before scaling: with the default cap, a 1 s hitch at scale 2 adds 2/3 s here.
  deltaTime_ = std::min(unscaledDt, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1;
  maximumDeltaTime_ = 1.0f / 3.0f;
  time_ = unscaledTime_ = fixedTime_ = 0;
  frameCount_ = 0;
  inFixed_ = false;
}

}  // namespace engine
