#pragma once
// Forward declarations of the physics module.
namespace engine {
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class Rigidbody;
class Physics;
class PhysicsWorld;
struct LayerMask;
struct Ray;
struct Plane;
struct RaycastHit;
namespace detail { struct PhysicsProxy; }
}  // namespace engine
