#pragma once
// An agent of the world's crowd. While enabled (and its object active) it stands on the navigation mesh,
// walks to its destination avoiding the other agents, and moves its transform (turning it along its motion
// at `AngularSpeed`). A disabled agent does nothing and leaves its transform alone. Moving the transform of
// an enabled agent puts the agent there.
// Radius 0 takes the agent out of avoidance: others walk through it and it walks through them (a dead body).
// With auto-braking it slows so as to stop `StoppingDistance` short of the destination along its path.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  float Speed() const { return speed_; }
  void SetSpeed(float v) { speed_ = v < 0 ? 0 : v; }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float v) { acceleration_ = v < 0 ? 0 : v; }
  float AngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float v) { angularSpeed_ = v < 0 ? 0 : v; }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0 ? 0 : r; }
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h < 0.01f ? 0.01f : h; }
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d < 0 ? 0 : d; }
  bool AutoBraking() const { return autoBraking_; }
  void SetAutoBraking(bool on) { autoBraking_ = on; }
  // Height of the transform above the mesh.
  float BaseOffset() const { return baseOffset_; }
  void SetBaseOffset(float o) { baseOffset_ = o; }
  bool UpdatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool on) { updatePosition_ = on; }
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

  // False when the agent is not on a mesh or no mesh point lies near the destination.
  bool SetDestination(Vec3 target);
  Vec3 Destination() const { return destination_; }
  bool HasPath() const { return hasDestination_ && onMesh_; }
  void ResetPath();
  bool IsStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);

  Vec3 Velocity() const { return velocity_; }
  // Along the path to the destination; 0 without one.
  float RemainingDistance() const { return remaining_; }
  bool IsOnNavMesh() const { return onMesh_; }
  // Puts the agent (and its transform) at the nearest mesh point.
  bool Warp(Vec3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;
  float speed_ = 3.5f, acceleration_ = 8.0f, angularSpeed_ = 120.0f, radius_ = 0.5f, height_ = 2.0f;
  float stoppingDistance_ = 0.0f, baseOffset_ = 0.0f;
  bool autoBraking_ = true, updatePosition_ = true, updateRotation_ = true;
  bool isStopped_ = false, hasDestination_ = false;
  Vec3 destination_;
  // Crowd state.
  bool registered_ = false, onMesh_ = false, requestPending_ = false, stopSent_ = false, resetPending_ = false;
  int crowd_ = 0, index_ = -1;
  Vec3 requested_, goal_, velocity_;
  float remaining_ = 0;
  uint64_t version_ = 0;
  // Bounds of the mesh polygon last found near a destination, to answer SetDestination without a search.
  Vec3 destPolyMin_, destPolyMax_;
  uint32_t destPolyMesh_ = 0;  // mesh build the bounds belong to; 0 = none
  // The last placement's search: a unit turned where it stands is put back at the same point.
  Vec3 placedFrom_, placedAt_;
  uint32_t placedRef_ = 0, placedMesh_ = 0;
};

}  // namespace engine
