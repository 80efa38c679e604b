#pragma once
// Moves its object along a road at `followSpeed` world units per second of game time (frame update),
// with a sideways offset, and fires the road's triggers it crosses in the direction of travel.
// The transform is written only when the follower moves or is placed (SetPercent, ApplyMotion), so other
// code may move the object while following is off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/spline/SplineComputer.h"

namespace engine {

class SplineFollower : public Component {
 public:
  enum class Wrap { Default, Loop };  // Default stops at either end
  struct Motion {
    Vec2 offset;  // x along the road's right, y along its up
    bool applyPosition = true;
    bool applyRotation = true;
  };

  bool follow = true;
  float followSpeed = 1.0f;  // negative runs toward the start
  Wrap wrapMode = Wrap::Default;
  Motion motion;
  // Several followers may share a road (the runner and its camera): only those using triggers fire them.
  bool useTriggers = true;
  int triggerGroup = -1;  // -1: every group
  Event<> onEndReached;
  Event<> onBeginningReached;

  void SetSpline(SplineComputer* spline) { spline_ = spline; }
  SplineComputer* spline() const { return spline_.Get(); }

  double GetPercent() const { return percent_; }
  // Places the follower and its object; crossing triggers only if asked.
  void SetPercent(double percent, bool checkTriggers = false);
  // Travels a distance along the road (negative backward), with triggers and end events.
  void Move(double distance);
  // Writes the current road position into the transform.
  void ApplyMotion();
  // The road sample at the current percent, without the offset.
  const SplineSample& Result() const { return result_; }

  void Start() override;
  void Update() override;

 private:
  void MoveTo(double from, double to, bool checkTriggers);

  Ref<SplineComputer> spline_;
  double percent_ = 0.0;
  SplineSample result_;
};

}  // namespace engine
