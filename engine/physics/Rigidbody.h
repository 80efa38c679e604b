#pragma once
// A body moved by the simulation (dynamic) or by code (kinematic). It simulates the colliders of its own
// object: the first enabled collider on the object gives the body its shape and centre of mass; further
// colliders on the object and colliders on child objects follow the transform.
// Forces and impulses are gathered and applied in the next fixed step: AddForce(F) in the default mode
// changes the velocity by F / mass × the fixed step. Drag scales the velocity by 1 / (1 + drag × step).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsFwd.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float m);
  float Drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  CollisionDetectionMode GetCollisionDetectionMode() const { return ccd_; }
  void SetCollisionDetectionMode(CollisionDetectionMode m);

  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  // Radians per second.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 w);

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Kinematic bodies reach the pose in the next fixed step (pushing dynamic bodies on the way); dynamic ones
  // are placed there.
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f, drag_ = 0.0f, angularDrag_ = 0.05f;
  bool useGravity_ = true, isKinematic_ = false, freezeRotation_ = false;
  CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
  Vec3 velocity_, angularVelocity_;  // kept while no simulated shape carries the body
  Vec3 pendingDv_, pendingDw_, pendingTorqueImpulse_;
  Vec3 movePosition_;
  Quat moveRotation_;
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  bool registered_ = false;
  detail::PhysicsProxy* carrier_ = nullptr;
};

}  // namespace engine
