/*
 * Caches the projection of a transform onto the road.
 */
#include "engine/spline/SplineProjector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

const SplineSample& SplineProjector::Result() const {
  SplineComputer* s = spline();
  if (!s) return result_;
  GameObject* go = target_.Get();
  const Transform& t = go ? go->transform() : transform();
  uint64_t sv = s->Version();
  // The address is compared too, because two transforms may share a version number, as when a lost
  // target falls back to this object's own.
  if (stale_ || sv != splineVersion_ || t.Version() != targetVersion_ || &t != lastTarget_) {
    result_ = s->Project(t.Position());
    stale_ = false;
    splineVersion_ = sv;
    targetVersion_ = t.Version();
    lastTarget_ = &t;
  }
  return result_;
}

}  // namespace engine
