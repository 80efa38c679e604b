#pragma once
// Forward declarations of the road spline module.
namespace engine {
struct SplineSample;
struct SplineTrigger;
struct TriggerGroup;
class SplineComputer;
class SplineFollower;
class SplineProjector;
}  // namespace engine
