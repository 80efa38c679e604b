/*
 * Turns a travelled distance into a new fraction of the road and writes the sampled pose into the
 * transform. Update feeds Move with speed times frame time; Move and SetPercent both end in
 * MoveTo, which stores the fraction, places the object and then calls triggers and end events, so
 * listeners see the object already at its new place.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void SplineFollower::Start() {
  if (spline()) ApplyMotion();
}

void SplineFollower::Update() {
  if (!follow || !spline()) return;
  Move(double(followSpeed) * Time::Of(*this).DeltaTime());
}

void SplineFollower::SetPercent(double percent, bool checkTriggers) {
  if (!spline()) {
    percent_ = std::clamp(percent, 0.0, 1.0);
    return;
  }
  MoveTo(percent_, std::clamp(percent, 0.0, 1.0), checkTriggers);
}

void SplineFollower::Move(double distance) {
  SplineComputer* s = spline();
  if (!s || distance == 0) return;
  double length = s->CalculateLength();
  if (length < 1e-9) return;
  // Length turns units into a fraction: from 0.2 on a 50-unit road, 5 units aim at 0.3.
  double target = percent_ + distance / length;
  if (wrapMode == Wrap::Default) {
    target = std::clamp(target, 0.0, 1.0);
    // Parked at an end: leave the transform to whoever moves it now.
    if (target != percent_) MoveTo(percent_, target, true);
    return;
  }
  // Looping: split the travel at each pass over the ends so triggers see every crossing once.
  const double whole = std::floor(target);
  if (whole == 0) {
    MoveTo(percent_, target, true);
    return;
  }
  double passes = std::min(std::fabs(whole), 16.0);  // a frame never spans more than a few laps
  double from = percent_;
  const bool forward = distance > 0;
  // From 0.9 to a target of 1.2, one pass runs 0.9 to 1.0, restarts at 0.0, and the last MoveTo
  // ends at 0.2.
  for (double k = 0; k < passes; ++k) {
    MoveTo(from, forward ? 1.0 : 0.0, true);
    from = forward ? 0.0 : 1.0;
    percent_ = from;
  }
  MoveTo(from, target - whole, true);
}

void SplineFollower::MoveTo(double from, double to, bool checkTriggers) {
  percent_ = to;
  ApplyMotion();
  SplineComputer* s = spline();
  if (checkTriggers && useTriggers && s) s->CheckTriggers(from, to, triggerGroup);
  if (to >= 1.0 && from < 1.0) onEndReached.Raise();
  if (to <= 0.0 && from > 0.0) onBeginningReached.Raise();
}

void SplineFollower::ApplyMotion() {
  SplineComputer* s = spline();
  if (!s) return;
  s->Evaluate(percent_, result_);
  Transform& tr = transform();
  if (motion.applyPosition)
    tr.SetPosition(result_.position + result_.right * motion.offset.x + result_.up * motion.offset.y);
  if (motion.applyRotation) {
    // The sign of followSpeed decides the facing, not the sign of the distance given to Move.
    Vec3 f = followSpeed < 0 ? -result_.forward : result_.forward;
    tr.SetRotation(Quat::LookRotation(f, result_.up));
  }
}

}  // namespace engine
