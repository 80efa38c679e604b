#pragma once
// Tracks the nearest point of a road to a transform (its own by default). The projection is
// recomputed on demand, only when the target or the road has moved since the last one.
#include "engine/core/Component.h"
#include "engine/spline/SplineComputer.h"

namespace engine {

class SplineProjector : public Component {
 public:
  void SetSpline(SplineComputer* spline) { spline_ = spline; stale_ = true; }
  SplineComputer* spline() const { return spline_.Get(); }
  // Null projects this object's own transform.
  void SetProjectTarget(GameObject* target) { target_ = target; stale_ = true; }

  double GetPercent() const { return Result().percent; }
  const SplineSample& Result() const;

 private:
  Ref<SplineComputer> spline_;
  Ref<GameObject> target_;
  mutable bool stale_ = true;
  mutable uint64_t splineVersion_ = 0;
  mutable uint64_t targetVersion_ = 0;
  mutable const Transform* lastTarget_ = nullptr;
  mutable SplineSample result_;
};

}  // namespace engine
