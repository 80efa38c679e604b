/*
 * Turns the script-side settings and motion requests of a body into calls on the world's
 * PhysicsWorld and on the Bullet body held by `carrier_`. Setters store the value first and then
 * tell the PhysicsWorld, so a body that is not registered keeps it as well. Velocities are read
 * from Bullet while a carrier has a rigid body and from the stored fields otherwise. Forces,
 * torques and moves only gather in pending fields here.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsProxy.h"

namespace engine {
namespace {
btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Null for no proxy, and also for a proxy whose object is not a rigid body, so callers need a
// single test before falling back to the stored values.
btRigidBody* BodyOf(detail::PhysicsProxy* p) { return p ? btRigidBody::upcast(p->object.get()) : nullptr; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (registered_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->Forget(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Attach(gameObject().world()).Register(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->Unregister(this);
}

void Rigidbody::SetMass(float m) {
  // The floor keeps the divisions by mass in AddForce finite.
  mass_ = m < 1e-7f ? 1e-7f : m;
  if (registered_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->BodyChanged(this, false);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = d < 0 ? 0 : d;
  if (registered_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->BodyChanged(this, false);
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  if (registered_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->BodyChanged(this, false);
}

void Rigidbody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  // Must run before the flag changes and before BodyChanged, while the getters can still see the
  // moving body's velocity.
  if (on) {
    // Keep the velocity a kinematic body had; Bullet resets it.
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
  }
  isKinematic_ = on;
  if (registered_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->BodyChanged(this, true);
}

void Rigidbody::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (registered_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->BodyChanged(this, false);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
  ccd_ = m;
  if (registered_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->BodyChanged(this, false);
}

Vec3 Rigidbody::Velocity() const {
  // Comes before the read, so that Bullet's value is up to date for a body moved by code.
  if (carrier_) carrier_->ResolveKinematicVelocity();
  if (btRigidBody* b = BodyOf(carrier_)) return V(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  // A kinematic body only remembers the value; Bullet's own velocity is left alone.
  if (btRigidBody* b = BodyOf(carrier_); b && !isKinematic_) b->setLinearVelocity(Bt(v));
}

Vec3 Rigidbody::AngularVelocity() const {
  if (carrier_) carrier_->ResolveKinematicVelocity();
  if (btRigidBody* b = BodyOf(carrier_)) return V(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (btRigidBody* b = BodyOf(carrier_); b && !isKinematic_) b->setAngularVelocity(Bt(w));
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  if (isKinematic_) return;
  const float dt = Time::Of(*this).FixedDeltaTime();
  switch (mode) {
    // With mass 2 and a step of 0.02 s, a force of 10 adds 10 × 0.02 / 2 = 0.1 to the velocity.
    case ForceMode::Force: pendingDv_ += f * (dt / mass_); break;
    case ForceMode::Acceleration: pendingDv_ += f * dt; break;
    case ForceMode::Impulse: pendingDv_ += f / mass_; break;
    case ForceMode::VelocityChange: pendingDv_ += f; break;
  }
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
  if (isKinematic_) return;
  const float dt = Time::Of(*this).FixedDeltaTime();
  switch (mode) {
    // Force and Impulse gather as angular impulse, with no inertia applied yet; the other two
    // modes are already changes of angular velocity and are kept apart.
    case ForceMode::Force: pendingTorqueImpulse_ += t * dt; break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += t; break;
    case ForceMode::Acceleration: pendingDw_ += t * dt; break;
    case ForceMode::VelocityChange: pendingDw_ += t; break;
  }
}

void Rigidbody::MovePosition(Vec3 p) {
  movePosition_ = p;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quat q) {
  // Position and rotation have separate flags, so either can be asked for alone; a later call
  // replaces the earlier target.
  moveRotation_ = q.Normalized();
  hasMoveRotation_ = true;
}

}  // namespace engine
