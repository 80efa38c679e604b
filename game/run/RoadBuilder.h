#pragma once
// Builds a road object from its authored data: the spline with the goal and checkpoint triggers,
// RunRoad, and every item of its layout with the bodies, triggers and rules it needs (no looks).
#include "engine/core/Template.h"

namespace engine {
class World;
}

struct RoadTemplate;
class RoadLayout;

namespace RoadBuilder {

constexpr int kGateLayer = 11;
// The deadly parts: the camera's see-through ray looks for them.
constexpr int kObstacleLayer = 13;
// World units before the road's end where the goal trigger sits.
constexpr double kGoalBeforeEnd = 6.0;

void Build(engine::GameObject& root, const RoadTemplate& road, const RoadLayout* layout);
// The ball that the master throws (the ring pool's template).
engine::Template BallBulletTemplate();

}  // namespace RoadBuilder
