#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using detail::PhysicsProxy;
using detail::WorldShape;

namespace {

constexpr float kMaxQueryDistance = 1e5f;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat Q(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.Normalized(); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

PhysicsProxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr; }
PhysicsProxy* ProxyOf(const btBroadphaseProxy* bp) {
  return bp ? ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject)) : nullptr;
}

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Closest point on segment ab to p.
Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float len2 = ab.SqrLength();
  float t = len2 > 1e-12f ? math::Clamp01(Vec3::Dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

bool SphereMeets(const WorldShape& s, Vec3 c, float r) {
  switch (s.kind) {
    case ColliderShape::Sphere: {
      float rr = s.radius + r;
      return (c - s.center).SqrLength() <= rr * rr;
    }
    case ColliderShape::Capsule: {
      float rr = s.radius + r;
      return (c - ClosestOnSegment(s.p0, s.p1, c)).SqrLength() <= rr * rr;
    }
    case ColliderShape::Box: {
      Vec3 l = s.rotation.Inverse() * (c - s.center);
      Vec3 q{math::Clamp(l.x, -s.half.x, s.half.x), math::Clamp(l.y, -s.half.y, s.half.y),
             math::Clamp(l.z, -s.half.z, s.half.z)};
      return (l - q).SqrLength() <= r * r;
    }
  }
  return false;
}

// Clears the contacts of a pair the collision matrix now rejects, so no stale contact survives.
void ClearPair(btBroadphasePair& pair) {
  if (!pair.m_algorithm) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// A trigger only needs to know whether it overlaps: its pairs get a yes/no test by GJK on the shapes' cores,
// with no contact points and no penetration depth. The overlaps found in a collision pass are kept here.
struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override {
    triggerHits.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
  }
  std::vector<std::pair<PhysicsProxy*, PhysicsProxy*>> triggerHits;
  const PhysicsSettings* settings = nullptr;  // the world's collision matrix
};

// A sphere or capsule as the segment of its centres and its radius (a sphere's segment is a point).
struct Rounded {
  btVector3 a, b;
  btScalar r;
};

bool AsRounded(const btCollisionObject& o, Rounded& out) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& t = o.getWorldTransform();
  if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    out = {t.getOrigin(), t.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius()};
    return true;
  }
  if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    auto* c = static_cast<const btCapsuleShape*>(shape);
    const btVector3 axis = t.getBasis().getColumn(c->getUpAxis()) * c->getHalfHeight();
    out = {t.getOrigin() - axis, t.getOrigin() + axis, c->getRadius()};
    return true;
  }
  return false;
}

// Squared distance between segments p0p1 and q0q1.
btScalar SegmentsDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
  if (a <= SIMD_EPSILON) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= SIMD_EPSILON) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > SIMD_EPSILON ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// Squared distance from segment ab, in the box's frame, to the box [-h, h]: piecewise quadratic in the
// segment's parameter, so each piece between the face crossings is minimised exactly.
btScalar SegmentBoxDistance2(const btVector3& a, const btVector3& b, const btVector3& h) {
  const btVector3 d = b - a;
  btScalar cuts[8] = {0, 1};  // kept sorted
  int n = 2;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(d[i]) > SIMD_EPSILON)
      for (btScalar face : {-h[i], h[i]}) {
        const btScalar t = (face - a[i]) / d[i];
        if (t > 0 && t < 1) {
          int j = n++;
          for (; j > 0 && cuts[j - 1] > t; --j) cuts[j] = cuts[j - 1];
          cuts[j] = t;
        }
      }
  btScalar best = BT_LARGE_FLOAT;
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar mid = (cuts[k] + cuts[k + 1]) * btScalar(0.5);
    // On this piece each axis is inside, or beyond one face: sum of (a_i + d_i t - face_i)^2 there.
    btScalar qa = 0, qb = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = a[i] + d[i] * mid;
      if (x > h[i] || x < -h[i]) {
        const btScalar off = a[i] - (x > h[i] ? h[i] : -h[i]);
        qa += d[i] * d[i];
        qb += 2 * d[i] * off;
      }
    }
    btScalar t = qa > SIMD_EPSILON ? btClamped(-qb / (2 * qa), cuts[k], cuts[k + 1]) : cuts[k];
    btScalar dist = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = a[i] + d[i] * t;
      const btScalar out = x > h[i] ? x - h[i] : x < -h[i] ? -h[i] - x : btScalar(0);
      dist += out * out;
    }
    best = std::min(best, dist);
  }
  return best;
}

// Touching or overlapping, as a contact at distance <= 0 would be. Spheres, capsules and boxes meet by
// closed forms; any other pair by GJK on the shapes' cores, their distance within both margins.
bool Overlap(const btCollisionObject& a, const btCollisionObject& b) {
  Rounded ra, rb;
  const bool roundA = AsRounded(a, ra), roundB = AsRounded(b, rb);
  if (roundA && roundB) return SegmentsDistance2(ra.a, ra.b, rb.a, rb.b) <= (ra.r + rb.r) * (ra.r + rb.r);
  const btCollisionObject* box = roundA ? &b : roundB ? &a : nullptr;
  if (box && box->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const Rounded& r = roundA ? ra : rb;
    const btTransform inv = box->getWorldTransform().inverse();
    const btVector3 h = static_cast<const btBoxShape*>(box->getCollisionShape())->getHalfExtentsWithMargin();
    return SegmentBoxDistance2(inv(r.a), inv(r.b), h) <= r.r * r.r;
  }
  auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
  auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
  btGjkEpaSolver2::sResults res;
  const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
  if (!btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(), guess, res)) return true;
  return res.distance <= sa->getMargin() + sb->getMargin();
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  PhysicsProxy* a = ProxyOf(pair.m_pProxy0);
  PhysicsProxy* b = ProxyOf(pair.m_pProxy1);
  if (!a || !b || !static_cast<Dispatcher&>(dispatcher).settings->LayersCollide(a->go->Layer(), b->go->Layer())) {
    ClearPair(pair);
    return;
  }
  if (a->trigger || b->trigger) {
    ClearPair(pair);  // contacts from before it became a trigger
    auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (dispatcher.needsCollision(oa, ob) && Overlap(*oa, *ob))
      static_cast<Dispatcher&>(dispatcher).triggerHits.emplace_back(a, b);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct OverlapFilter : btOverlapFilterCallback {
  const PhysicsSettings* settings = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    PhysicsProxy* a = ProxyOf(p0);
    PhysicsProxy* b = ProxyOf(p1);
    if (!a || !b || a->go == b->go) return false;
    // Without a body on either side nothing moves and nothing reports.
    if (!a->bodyKey && !b->bodyKey) return false;
    if (a->bodyKey == b->bodyKey) return false;
    // Layers the matrix keeps apart never pair (a change of layer or matrix puts the objects in again).
    if (!settings->LayersCollide(a->layer, b->layer)) return false;
    // Kinematic and static solids never act on each other: only triggers and dynamic bodies need contacts.
    return a->trigger || b->trigger || a->dynamic || b->dynamic;
  }
};

struct Pair {
  uint64_t a = 0, b = 0;  // creation orders, a < b
  Ref<Collider> ca, cb;
  bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool Same(const Pair& o) const { return a == o.a && b == o.b; }
};

enum class TriggerCall { Enter, Exit, Stay };

// Bullet would recompute every box at the start of each step; only bodies it moves itself and objects
// moved since their box was last computed need it (a query may have done it already).
class Simulation : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      PhysicsProxy* p = ProxyOf(o);
      if (p && !p->dynamic && !p->aabbStale) continue;
      updateSingleAabb(o);
      if (p) p->aabbStale = false;
    }
  }
  // Predictive contacts are for bodies with a swept test; without one, all the step needs of them is each
  // body's hit fraction reset.
  void createPredictiveContacts(btScalar dt) override {
    bool swept = m_predictiveManifolds.size() > 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size() && !swept; ++i)
      swept = m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != btScalar(0);
    if (swept) {
      btDiscreteDynamicsWorld::createPredictiveContacts(dt);
      return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.f);
  }
  // Bullet works out every kinematic body's velocity from its last two poses each step. The solver reads it
  // only in contacts with solid dynamic bodies; everyone else keeps the poses and works it out when asked.
  void saveKinematicState(btScalar dt) override {
    if (dt == btScalar(0)) return;
    if (listsStale) Relist();
    const bool solids = solids_;
    for (int i = 0; i < kinematic_.size(); ++i) {
      btRigidBody* body = kinematic_[i];
      if (body->getActivationState() == ISLAND_SLEEPING) continue;
      PhysicsProxy* p = ProxyOf(body);
      if (!p || (solids && body->hasContactResponse())) {
        if (p) p->kinematicPending = false;
        body->saveKinematicState(dt);
        continue;
      }
      p->kinematicFrom = body->getInterpolationWorldTransform();
      p->kinematicTo = body->getWorldTransform();
      p->kinematicDt = dt;
      p->kinematicPending = true;
      body->setInterpolationWorldTransform(p->kinematicTo);
    }
  }

  // Islands and the solver act only on bodies Bullet moves itself and on joints: a world of kinematic and
  // static objects (a battle) has nothing for them.
  void calculateSimulationIslands() override {
    if (NeedsSolver()) btDiscreteDynamicsWorld::calculateSimulationIslands();
  }
  void solveConstraints(btContactSolverInfo& info) override {
    if (NeedsSolver()) btDiscreteDynamicsWorld::solveConstraints(info);
  }

  // Set whenever an object joins or leaves the world or a body's mass changes: the kinematic bodies and
  // whether any dynamic body exists are then listed again, instead of being searched for every step.
  bool listsStale = true;

 private:
  void Relist() {
    listsStale = false;
    solids_ = dynamic_ = false;
    kinematic_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      btRigidBody* body = btRigidBody::upcast(o);
      if (!body) continue;
      solids_ = solids_ || (!o->isStaticOrKinematicObject() && o->hasContactResponse());
      dynamic_ = dynamic_ || !o->isStaticOrKinematicObject();
      if (body->isKinematicObject()) kinematic_.push_back(body);
    }
  }
  bool NeedsSolver() {
    if (listsStale) Relist();
    return dynamic_ || m_constraints.size() > 0 || m_predictiveManifolds.size() > 0;
  }
  btAlignedObjectArray<btRigidBody*> kinematic_;
  bool solids_ = false, dynamic_ = false;
};

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(World& w)
      : world(&w), settings(&PhysicsSettings::Of(w)), dispatcher(&config), dyn(&dispatcher, &broadphase, &solver, &config) {
    dispatcher.settings = settings;
    filter.settings = settings;
    dispatcher.setNearCallback(NearCallback);
    // Moved boxes meet the others once, after all have moved, instead of at each move.
    broadphase.m_deferedcollide = true;
    dyn.getPairCache()->setOverlapFilterCallback(&filter);
    dyn.setGravity(Bt(settings->gravity));
    gravity = settings->gravity;
  }
  ~Impl() {
    for (auto& p : proxies) RemoveObject(*p);
  }

  World* world;
  const PhysicsSettings* settings;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  Simulation dyn;
  OverlapFilter filter;
  Vec3 gravity;
  std::vector<std::unique_ptr<PhysicsProxy>> proxies;  // registration order
  std::vector<Rigidbody*> bodies;                      // registration order
  std::vector<Pair> pairs;                             // current trigger contacts, sorted
  SystemHandle system;
  uint64_t matrixVersion = settings->matrixVersion;

  // --- building the simulated objects ---

  static Rigidbody* RegisteredBody(GameObject& go) {
    for (auto& c : go.Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->registered_) return rb;
    return nullptr;
  }
  static Rigidbody* AttachedBody(GameObject& go) {
    for (Transform* t = &go.transform(); t; t = t->Parent())
      if (Rigidbody* rb = RegisteredBody(t->gameObject())) return rb;
    return nullptr;
  }

  static void CollectProxies(GameObject& go, std::vector<PhysicsProxy*>& out) {
    for (auto& c : go.Components())
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->proxy_) out.push_back(col->proxy_);
    for (Transform* child : go.transform().Children()) CollectProxies(child->gameObject(), out);
  }

  void SaveBodyState(Rigidbody* rb) {
    PhysicsProxy* p = rb->carrier_;
    if (!p) return;
    p->ResolveKinematicVelocity();
    if (auto* b = btRigidBody::upcast(p->object.get()); b && !rb->isKinematic_) {
      rb->velocity_ = V(b->getLinearVelocity());
      rb->angularVelocity_ = V(b->getAngularVelocity());
    }
  }

  void RemoveObject(PhysicsProxy& p) {
    if (!p.object) return;
    dyn.listsStale = true;
    if (auto* b = btRigidBody::upcast(p.object.get())) dyn.removeRigidBody(b);
    else dyn.removeCollisionObject(p.object.get());
    if (p.carried) {
      SaveBodyState(p.carried);
      p.carried->carrier_ = nullptr;
      p.carried = nullptr;
    }
    p.object.reset();
    p.shape.reset();
    p.kinematicPending = false;
  }

  // Pose of the shape (the object's pose moved to the scaled centre), as UpdateWorldShape last found it.
  static btTransform ShapePose(const PhysicsProxy& p) { return btTransform(Bt(p.world.rotation), Bt(p.world.center)); }

  static void UpdateWorldShape(PhysicsProxy& p) {
    p.worldStale = false;
    const Transform& t = p.go->transform();
    Vec3 s = Abs(t.LossyScale());
    WorldShape& w = p.world;
    w.kind = p.collider->Shape();
    w.rotation = t.Rotation();
    w.center = t.Position() + w.rotation * Vec3::Scale(t.LossyScale(), p.collider->Center());
    switch (w.kind) {
      case ColliderShape::Box:
        w.half = Vec3::Scale(Abs(static_cast<BoxCollider*>(p.collider)->Size()), s) * 0.5f;
        break;
      case ColliderShape::Sphere:
        w.radius = std::fabs(static_cast<SphereCollider*>(p.collider)->Radius()) * std::max({s.x, s.y, s.z});
        break;
      case ColliderShape::Capsule: {
        auto* cap = static_cast<CapsuleCollider*>(p.collider);
        int d = cap->Direction();
        float axisScale = d == 0 ? s.x : (d == 1 ? s.y : s.z);
        float sideScale = d == 0 ? std::max(s.y, s.z) : (d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
        w.radius = std::fabs(cap->Radius()) * sideScale;
        float half = std::max(std::fabs(cap->Height()) * axisScale * 0.5f, w.radius);
        Vec3 axis = d == 0 ? Vec3::Right() : (d == 1 ? Vec3::Up() : Vec3::Forward());
        Vec3 e = w.rotation * (axis * (half - w.radius));
        w.p0 = w.center + e;
        w.p1 = w.center - e;
        break;
      }
    }
  }

  static std::unique_ptr<btCollisionShape> MakeShape(PhysicsProxy& p) {
    UpdateWorldShape(p);
    p.scale = p.go->transform().LossyScale();
    const WorldShape& w = p.world;
    switch (w.kind) {
      case ColliderShape::Box: {
        btVector3 h(std::max(w.half.x, 1e-4f), std::max(w.half.y, 1e-4f), std::max(w.half.z, 1e-4f));
        auto box = std::make_unique<btBoxShape>(h);
        float minHalf = std::min({h.x(), h.y(), h.z()});
        box->setMargin(std::min(0.04f, minHalf * 0.2f));
        return box;
      }
      case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(std::max(w.radius, 1e-4f));
      case ColliderShape::Capsule: {
        float r = std::max(w.radius, 1e-4f);
        float h = (w.p0 - w.p1).Length();
        int d = static_cast<CapsuleCollider*>(p.collider)->Direction();
        if (d == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
      }
    }
    return nullptr;
  }

  void ApplyBodySettings(PhysicsProxy& p) {
    auto* b = btRigidBody::upcast(p.object.get());
    Rigidbody* rb = p.carried;
    if (!b || !rb) return;
    dyn.listsStale = true;  // a mass of 0 makes a body static
    if (!rb->isKinematic_) {
      btVector3 inertia(0, 0, 0);
      p.shape->calculateLocalInertia(rb->mass_, inertia);
      b->setMassProps(rb->mass_, inertia);
      b->updateInertiaTensor();
    }
    b->setDamping(0, math::Clamp(rb->angularDrag_ * Time::Of(*world).FixedDeltaTime(), 0.0f, 1.0f));
    int flags = b->getFlags() | BT_DISABLE_WORLD_GRAVITY;
    b->setFlags(flags);
    b->setGravity(rb->useGravity_ && !rb->isKinematic_ ? Bt(gravity) : btVector3(0, 0, 0));
    b->setAngularFactor(rb->freezeRotation_ ? 0.0f : 1.0f);
    ApplyCcd(p);
  }

  // Bullet's swept test never stops a body without contact response, so a trigger body skips the sweep.
  static void ApplyCcd(PhysicsProxy& p) {
    auto* b = btRigidBody::upcast(p.object.get());
    Rigidbody* rb = p.carried;
    if (!b || !rb) return;
    if (rb->ccd_ == CollisionDetectionMode::Continuous && !p.collider->IsTrigger()) {
      btVector3 mn, mx;
      p.shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 ext = mx - mn;
      float minExt = std::min({ext.x(), ext.y(), ext.z()});
      b->setCcdMotionThreshold(minExt * 0.5f);
      b->setCcdSweptSphereRadius(minExt * 0.4f);
    } else {
      b->setCcdMotionThreshold(0);
      b->setCcdSweptSphereRadius(0);
    }
  }

  void SetTriggerFlag(PhysicsProxy& p) {
    if (!p.object) return;
    int f = p.object->getCollisionFlags();
    if (p.collider->IsTrigger()) f |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else f &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(f);
    p.trigger = p.collider->IsTrigger();
  }

  // The pair filter reads the trigger flag: take the object out and back in so its pairs are judged again.
  void TriggerChanged(PhysicsProxy& p) {
    if (!p.object || p.trigger == p.collider->IsTrigger()) return;
    RemoveFromWorld(p);
    SetTriggerFlag(p);
    ApplyCcd(p);
    AddObject(p);
  }

  void RemoveFromWorld(PhysicsProxy& p) {
    dyn.listsStale = true;
    if (auto* b = btRigidBody::upcast(p.object.get())) dyn.removeRigidBody(b);
    else dyn.removeCollisionObject(p.object.get());
  }

  void AddObject(PhysicsProxy& p) {
    dyn.listsStale = true;
    p.layer = p.go->Layer();
    p.aabbStale = true;
    if (auto* b = btRigidBody::upcast(p.object.get())) dyn.addRigidBody(b);
    else dyn.addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }

  void CreateObject(PhysicsProxy& p) {
    Rigidbody* att = AttachedBody(*p.go);
    p.attached = att;
    p.bodyKey = att ? att->Slot() + 1 : 0;
    Rigidbody* carried = att && &att->gameObject() == p.go && !att->carrier_ ? att : nullptr;
    p.shape = MakeShape(p);
    btTransform pose = ShapePose(p);
    if (carried) {
      bool kin = carried->isKinematic_;
      btRigidBody::btRigidBodyConstructionInfo ci(kin ? 0.0f : carried->mass_, nullptr, p.shape.get());
      ci.m_friction = 0.6f;
      ci.m_restitution = 0.0f;
      auto body = std::make_unique<btRigidBody>(ci);
      if (kin) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      p.object = std::move(body);
      p.carried = carried;
      p.dynamic = !kin;
      carried->carrier_ = &p;
      ApplyBodySettings(p);
      if (!kin) {
        auto* b = btRigidBody::upcast(p.object.get());
        b->setLinearVelocity(Bt(carried->velocity_));
        b->setAngularVelocity(Bt(carried->angularVelocity_));
      }
    } else {
      p.object = std::make_unique<btCollisionObject>();
      p.dynamic = false;
      p.object->setCollisionShape(p.shape.get());
      p.object->setWorldTransform(pose);
      p.object->setCollisionFlags(att ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    }
    SetTriggerFlag(p);
    p.object->setUserPointer(&p);
    p.object->forceActivationState(DISABLE_DEACTIVATION);
    AddObject(p);
    p.version = p.go->transform().Version();
    p.shapeDirty = false;
  }

  // Recreates the simulated objects of an object and its descendants (bodies or colliders came or went).
  void Rebuild(GameObject& go) {
    std::vector<PhysicsProxy*> list;
    CollectProxies(go, list);
    for (PhysicsProxy* p : list) RemoveObject(*p);
    for (PhysicsProxy* p : list) CreateObject(*p);
  }

  // --- keeping transforms and the simulation in step ---

  // The step passes aabb = false: Bullet recomputes every bounding box at the start of its step anyway.
  void Sync(PhysicsProxy& p, bool aabb = true) {
    const Transform& t = *p.xf;
    if (t.Version() == p.version && !p.shapeDirty) return;
    if (!p.object) return;
    if (p.shapeDirty || !(t.LossyScale() == p.scale)) {
      // A new shape invalidates cached contact algorithms: take the object out and put it back.
      RemoveFromWorld(p);
      p.shape = MakeShape(p);
      p.object->setCollisionShape(p.shape.get());
      ApplyBodySettings(p);
      AddObject(p);
      p.shapeDirty = false;
    } else {
      UpdateWorldShape(p);
    }
    btTransform pose = ShapePose(p);
    p.object->setWorldTransform(pose);
    auto* b = btRigidBody::upcast(p.object.get());
    if (!b || !b->isKinematicObject()) p.object->setInterpolationWorldTransform(pose);
    if (aabb) dyn.updateSingleAabb(p.object.get());
    p.aabbStale = !aabb;
    p.version = t.Version();
  }

  // Every query calls this: when no transform anywhere moved and no shape changed since the last call,
  // there is nothing to copy. Layers matter only to the step's pairs, so only the step looks at them.
  void SyncAll(bool aabb = true, bool layers = false) {
    const uint64_t latest = Transform::LatestVersion();
    if (layers) {
      if (matrixVersion != settings->matrixVersion) {
        matrixVersion = settings->matrixVersion;
        for (auto& p : proxies) Rejoin(*p);
      }
      for (auto& p : proxies)
        if (p->object && p->go->Layer() != p->layer) Rejoin(*p);
    } else if (latest == syncedVersion && !shapesDirty) {
      return;
    }
    for (auto& p : proxies)
      if (p->xf->Version() != p->version || p->shapeDirty) Sync(*p, aabb);
    syncedVersion = latest;
    shapesDirty = false;
  }
  uint64_t syncedVersion = 0;  // the newest transform version when every proxy was last copied
  bool shapesDirty = false;

  // Out of the world and back in: its pairs are judged again.
  void Rejoin(PhysicsProxy& p) {
    if (!p.object) return;
    RemoveFromWorld(p);
    AddObject(p);
  }

  void ApplyMoves() {
    for (Rigidbody* rb : bodies) {
      if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
      Transform& t = rb->transform();
      if (rb->hasMovePosition_ && rb->hasMoveRotation_) t.SetPositionAndRotation(rb->movePosition_, rb->moveRotation_);
      else if (rb->hasMovePosition_) t.SetPosition(rb->movePosition_);
      else t.SetRotation(rb->moveRotation_);
      rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
  }

  void ApplyVelocities(float dt) {
    for (Rigidbody* rb : bodies) {
      if (rb->isKinematic_) {
        rb->pendingDv_ = rb->pendingDw_ = rb->pendingTorqueImpulse_ = Vec3{};
        continue;
      }
      Vec3 v = rb->Velocity() + rb->pendingDv_;
      if (rb->drag_ > 0) v = v / (1.0f + rb->drag_ * dt);
      Vec3 w = rb->AngularVelocity() + rb->pendingDw_;
      if (auto* b = rb->carrier_ ? btRigidBody::upcast(rb->carrier_->object.get()) : nullptr) {
        b->setLinearVelocity(Bt(v));
        b->setAngularVelocity(Bt(w));
        if (!(rb->pendingTorqueImpulse_ == Vec3{})) b->applyTorqueImpulse(Bt(rb->pendingTorqueImpulse_));
        // The solver's gyroscopic term of a body that does not spin is exactly zero: spare working it out.
        const btVector3& spin = b->getAngularVelocity();
        const int flags = b->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        const bool spinning = spin.x() != 0 || spin.y() != 0 || spin.z() != 0;
        b->setFlags(spinning ? flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY : flags);
      } else {
        rb->velocity_ = v;
        rb->angularVelocity_ = w;
      }
      rb->pendingDv_ = rb->pendingDw_ = rb->pendingTorqueImpulse_ = Vec3{};
    }
  }

  void WriteBack(float dt) {
    for (Rigidbody* rb : bodies) {
      if (rb->isKinematic_) continue;
      Transform& t = rb->transform();
      if (PhysicsProxy* p = rb->carrier_) {
        auto* b = btRigidBody::upcast(p->object.get());
        const btTransform& pose = b->getWorldTransform();
        Quat r = Q(pose.getRotation());
        Vec3 pos = V(pose.getOrigin()) - r * Vec3::Scale(t.LossyScale(), p->collider->Center());
        t.SetPositionAndRotation(pos, r);
        p->version = t.Version();
        p->worldStale = true;
      } else {
        // A body without a collider still falls and drifts.
        if (rb->useGravity_) rb->velocity_ += gravity * dt;
        t.SetPosition(t.Position() + rb->velocity_ * dt);
      }
    }
  }

  // --- trigger contacts ---

  static bool Leaving(const PhysicsProxy& p) { return p.collider->IsDestroying() || p.go->IsDestroying(); }

  void CurrentPairs(std::vector<Pair>& out) {
    out.clear();
    for (auto [a, b] : dispatcher.triggerHits) {
      if (!a->bodyKey && !b->bodyKey) continue;
      if (Leaving(*a) || Leaving(*b) || !settings->LayersCollide(a->go->Layer(), b->go->Layer())) continue;
      if (a->order > b->order) std::swap(a, b);
      out.push_back({a->order, b->order, a->collider, b->collider});
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.Same(y); }), out.end());
  }

  static void Send(Component& c, TriggerCall call, Collider& other) {
    switch (call) {
      case TriggerCall::Enter: c.OnTriggerEnter(other); break;
      case TriggerCall::Exit: c.OnTriggerExit(other); break;
      case TriggerCall::Stay: c.OnTriggerStay(other); break;
    }
  }

  static bool OwnBody(const Collider& c) {
    const PhysicsProxy* p = c.proxy_;
    const Rigidbody* rb = p ? p->attached.Get() : nullptr;
    return rb && rb->registered_ && !rb->IsDestroying() && &rb->gameObject() == &c.gameObject();
  }

  // To every active component of the collider's object, and of its body's object when that is another one.
  static void Deliver(const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, TriggerCall call) {
    Collider* self = selfRef.Get();
    if (!self || !otherRef.Get()) return;
    if (call == TriggerCall::Stay && !WantsStay(*self)) return;
    Ref<GameObject> targets[2] = {&self->gameObject(), {}};
    int count = 1;
    // Only a parent can hold a body of another object. A live body registered on the collider's own object
    // is the nearest one, which spares walking the hierarchy's components.
    if (self->transform().Parent() && !OwnBody(*self))
      if (Rigidbody* rb = self->AttachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        targets[count++] = &rb->gameObject();
    // Callbacks may add or destroy components: walk a snapshot, kept on the stack for the usual few.
    constexpr size_t kInline = 16;
    Ref<Component> inlineComps[kInline];
    std::vector<Ref<Component>> heapComps;
    for (int ti = 0; ti < count; ++ti) {
      GameObject* go = targets[ti].Get();
      if (!go) continue;
      const size_t n = go->Components().size();
      Ref<Component>* comps = inlineComps;
      if (n > kInline) {
        heapComps.resize(n);
        comps = heapComps.data();
      }
      for (size_t i = 0; i < n; ++i) comps[i] = go->Components()[i].get();
      for (size_t i = 0; i < n; ++i) {
        const Ref<Component>& r = comps[i];
        Component* c = r.Get();
        Collider* other = otherRef.Get();
        if (!other) return;
        if (c && c->IsActiveAndEnabled()) Send(*c, call, *other);
      }
    }
  }

  // Most objects have no use for a contact that lasts: their stays are never walked.
  static bool WantsStay(const Collider& self) {
    for (const Transform* t = &self.transform(); t; t = t->Parent())
      for (const auto& c : t->gameObject().Components())
        if (c->WantsTriggerStay()) return true;
    return false;
  }

  static void DeliverPair(const Pair& p, TriggerCall call) {
    Deliver(p.ca, p.cb, call);
    Deliver(p.cb, p.ca, call);
  }

  bool HasPair(const Pair& p) const { return std::binary_search(pairs.begin(), pairs.end(), p); }

  // Buffers of UpdateTriggers, kept between steps to spare allocating them every step.
  std::vector<Pair> curBuf, exitsBuf, entersBuf, staysBuf;

  void UpdateTriggers() {
    std::vector<Pair>& cur = curBuf;
    CurrentPairs(cur);
    std::vector<Pair>& exits = exitsBuf;
    std::vector<Pair>& enters = entersBuf;
    std::vector<Pair>& stays = staysBuf;
    exits.clear();
    enters.clear();
    stays.clear();
    std::set_difference(pairs.begin(), pairs.end(), cur.begin(), cur.end(), std::back_inserter(exits));
    std::set_difference(cur.begin(), cur.end(), pairs.begin(), pairs.end(), std::back_inserter(enters));
    std::set_intersection(cur.begin(), cur.end(), pairs.begin(), pairs.end(), std::back_inserter(stays));
    pairs.swap(cur);
    // Callbacks may disable or destroy colliders: each call checks the pair is still current.
    for (const Pair& p : exits) DeliverPair(p, TriggerCall::Exit);
    for (const Pair& p : enters)
      if (HasPair(p)) DeliverPair(p, TriggerCall::Enter);
    for (const Pair& p : stays)
      if (HasPair(p)) DeliverPair(p, TriggerCall::Stay);
  }

  // The collider leaves the simulation: its contacts end now, while both sides still exist.
  void EndPairsOf(uint64_t order) {
    std::vector<Pair> ended;
    std::erase_if(pairs, [&](const Pair& p) {
      if (p.a != order && p.b != order) return false;
      ended.push_back(p);
      return true;
    });
    for (const Pair& p : ended) DeliverPair(p, TriggerCall::Exit);
  }

  // --- queries ---

  static const WorldShape& WorldOf(PhysicsProxy& p) {
    if (p.worldStale) UpdateWorldShape(p);
    return p.world;
  }

  static bool Accept(const PhysicsProxy& p, LayerMask mask, QueryTriggerInteraction t) {
    if (!p.object || Leaving(p)) return false;
    if (t == QueryTriggerInteraction::Ignore && p.collider->IsTrigger()) return false;
    return mask.Contains(p.go->Layer());
  }

  std::vector<PhysicsProxy*> Candidates(Vec3 mn, Vec3 mx, LayerMask mask, QueryTriggerInteraction t) {
    struct Cb : btBroadphaseAabbCallback {
      std::vector<PhysicsProxy*>* out;
      LayerMask mask;
      QueryTriggerInteraction t;
      bool process(const btBroadphaseProxy* bp) override {
        if (PhysicsProxy* p = ProxyOf(bp); p && Accept(*p, mask, t)) out->push_back(p);
        return true;
      }
    } cb;
    std::vector<PhysicsProxy*> out;
    cb.out = &out;
    cb.mask = mask;
    cb.t = t;
    dyn.getBroadphase()->aabbTest(Bt(mn), Bt(mx), cb);
    std::sort(out.begin(), out.end(), [](PhysicsProxy* a, PhysicsProxy* b) { return a->order < b->order; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
};

// --- one physics per world, a service of the world ---

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& p : impl_->proxies)
    if (Collider* c = p->ref.Get()) c->proxy_ = nullptr;
  for (Rigidbody* rb : impl_->bodies) {
    rb->carrier_ = nullptr;
    rb->registered_ = false;
  }
  impl_->bodies.clear();
}

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.Find<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::Attach(World& world) {
  if (PhysicsWorld* pw = world.Find<PhysicsWorld>()) return *pw;
  PhysicsWorld& pw = world.Emplace<PhysicsWorld>(world);
  pw.impl_->system = world.AddSystem(FramePhase::FixedStep, [p = &pw] { p->Step(); }, 0);
  return pw;
}

void PhysicsWorld::Register(Collider* c) {
  if (c->proxy_) return;
  auto p = std::make_unique<PhysicsProxy>();
  p->impl = impl_.get();
  p->collider = c;
  p->ref = c;
  p->go = &c->gameObject();
  p->xf = &p->go->transform();
  p->order = c->Order();
  c->proxy_ = p.get();
  PhysicsProxy& ref = *p;
  impl_->proxies.push_back(std::move(p));
  if (Impl::AttachedBody(*ref.go)) impl_->Rebuild(*ref.go);  // the body may need this collider as its shape
  else impl_->CreateObject(ref);
}

void PhysicsWorld::Forget(Collider* c) {
  PhysicsProxy* p = c->proxy_;
  if (!p) return;
  if (p->carried) p->carried->carrier_ = nullptr;
  p->carried = nullptr;
  impl_->RemoveObject(*p);
  c->proxy_ = nullptr;
  std::erase_if(impl_->proxies, [p](const std::unique_ptr<PhysicsProxy>& q) { return q.get() == p; });
  std::erase_if(impl_->pairs, [c](const Pair& x) { return x.a == c->Order() || x.b == c->Order(); });
}

void PhysicsWorld::Forget(Rigidbody* rb) {
  if (!rb->registered_) return;
  if (rb->carrier_) rb->carrier_->carried = nullptr;
  rb->carrier_ = nullptr;
  rb->registered_ = false;
  std::erase(impl_->bodies, rb);
}

void PhysicsWorld::Unregister(Collider* c) {
  PhysicsProxy* p = c->proxy_;
  if (!p) return;
  GameObject* go = p->go;
  bool carried = p->carried != nullptr;
  impl_->RemoveObject(*p);
  c->proxy_ = nullptr;
  std::erase_if(impl_->proxies, [p](const std::unique_ptr<PhysicsProxy>& q) { return q.get() == p; });
  if (carried) impl_->Rebuild(*go);  // another collider of the object takes over the body
  impl_->EndPairsOf(c->Order());
}

void PhysicsWorld::Register(Rigidbody* rb) {
  if (rb->registered_) return;
  rb->registered_ = true;
  impl_->bodies.push_back(rb);
  impl_->Rebuild(rb->gameObject());
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  if (!rb->registered_) return;
  impl_->SaveBodyState(rb);
  if (rb->carrier_) impl_->RemoveObject(*rb->carrier_);
  rb->registered_ = false;
  std::erase(impl_->bodies, rb);
  impl_->Rebuild(rb->gameObject());
}

void PhysicsWorld::ColliderChanged(Collider* c, bool shape) {
  PhysicsProxy* p = c->proxy_;
  if (!p) return;
  if (shape) p->shapeDirty = impl_->shapesDirty = true;
  else impl_->TriggerChanged(*p);
}

void PhysicsWorld::BodyChanged(Rigidbody* rb, bool rebuild) {
  if (rebuild) {
    impl_->SaveBodyState(rb);
    if (rb->carrier_) impl_->RemoveObject(*rb->carrier_);
    impl_->Rebuild(rb->gameObject());
  } else if (rb->carrier_) {
    impl_->ApplyBodySettings(*rb->carrier_);
  }
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(true, true); }

void PhysicsWorld::Step() {
  Clock::time_point t0;
  if (profiling_) t0 = Clock::now();
  const float dt = Time::Of(*impl_->world).FixedDeltaTime();
  Impl& I = *impl_;
  if (!(I.settings->gravity == I.gravity)) {
    I.gravity = I.settings->gravity;
    for (Rigidbody* rb : I.bodies)
      if (rb->carrier_) I.ApplyBodySettings(*rb->carrier_);
  }
  I.ApplyMoves();
  // Bullet skips a step of (almost) zero length, bounding boxes included: then keep them current here.
  I.SyncAll(std::fabs(dt) < 1e-6f, true);
  I.ApplyVelocities(dt);
  if (profiling_) {
    auto t1 = Clock::now();
    I.dyn.stepSimulation(dt, 0, dt);
    stats_.simulationSeconds += Since(t1);
  } else {
    I.dyn.stepSimulation(dt, 0, dt);
  }
  I.WriteBack(dt);
  I.UpdateTriggers();
  ++stats_.steps;
  if (profiling_) stats_.totalStepSeconds += Since(t0);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction t) {
  Clock::time_point t0;
  if (profiling_) t0 = Clock::now();
  ++stats_.queries;
  impl_->SyncAll();
  hit = {};
  float len = std::min(maxDistance, kMaxQueryDistance);
  Vec3 dir = ray.direction.Normalized();
  if (len <= 0 || dir.SqrLength() == 0) return false;
  struct Cb : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    QueryTriggerInteraction t;
    PhysicsProxy* best = nullptr;
    btVector3 normal;
    bool needsCollision(btBroadphaseProxy* bp) const override {
      PhysicsProxy* p = ProxyOf(bp);
      return p && Impl::Accept(*p, mask, t);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      PhysicsProxy* p = ProxyOf(r.m_collisionObject);
      bool closer = r.m_hitFraction < m_closestHitFraction ||
                    (r.m_hitFraction == m_closestHitFraction && best && p->order < best->order);
      if (!closer) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = p;
      normal = normalInWorld ? r.m_hitNormalLocal
                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return m_closestHitFraction;
    }
  } cb;
  cb.mask = mask;
  cb.t = t;
  impl_->dyn.rayTest(Bt(ray.origin), Bt(ray.origin + dir * len), cb);
  if (profiling_) stats_.querySeconds += Since(t0);
  if (!cb.best) return false;
  hit.distance = cb.m_closestHitFraction * len;
  hit.point = ray.origin + dir * hit.distance;
  hit.normal = V(cb.normal).Normalized();
  hit.collider = cb.best->collider;
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction t) {
  Clock::time_point t0;
  if (profiling_) t0 = Clock::now();
  ++stats_.queries;
  impl_->SyncAll();
  std::vector<Collider*> out;
  if (radius < 0) return out;
  Vec3 e{radius, radius, radius};
  for (PhysicsProxy* p : impl_->Candidates(center - e, center + e, mask, t))
    if (SphereMeets(impl_->WorldOf(*p), center, radius)) out.push_back(p->collider);
  if (profiling_) stats_.querySeconds += Since(t0);
  return out;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                    LayerMask mask, QueryTriggerInteraction t) {
  Clock::time_point t0;
  if (profiling_) t0 = Clock::now();
  ++stats_.queries;
  impl_->SyncAll();
  std::vector<RaycastHit> hits;
  if (radius < 0) return hits;
  Vec3 dir = direction.Normalized();
  float len = dir.SqrLength() > 0 ? math::Clamp(maxDistance, 0.0f, kMaxQueryDistance) : 0.0f;
  Vec3 end = origin + dir * len;
  Vec3 e{radius, radius, radius};
  Vec3 mn{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)};
  Vec3 mx{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)};
  btSphereShape cast(std::max(radius, 1e-4f));
  btTransform from(btQuaternion::getIdentity(), Bt(origin)), to(btQuaternion::getIdentity(), Bt(end));
  std::vector<std::pair<RaycastHit, uint64_t>> found;
  for (PhysicsProxy* p : impl_->Candidates(mn - e, mx + e, mask, t)) {
    RaycastHit h;
    h.collider = p->collider;
    if (SphereMeets(impl_->WorldOf(*p), origin, radius)) {
      h.startedInside = true;
      h.normal = -dir;
      found.push_back({h, p->order});
      continue;
    }
    if (len <= 0) continue;
    btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&cast, from, to, p->object.get(), p->object->getCollisionShape(),
                                        p->object->getWorldTransform(), cb, 0);
    if (!cb.hasHit()) continue;
    h.distance = cb.m_closestHitFraction * len;
    h.point = V(cb.m_hitPointWorld);
    h.normal = V(cb.m_hitNormalWorld).Normalized();
    if (Vec3::Dot(h.normal, dir) > 0) h.normal = -h.normal;
    found.push_back({h, p->order});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.distance != b.first.distance ? a.first.distance < b.first.distance : a.second < b.second;
  });
  hits.reserve(found.size());
  for (auto& f : found) hits.push_back(f.first);
  if (profiling_) stats_.querySeconds += Since(t0);
  return hits;
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->proxies.size()); }
int PhysicsWorld::TriggerPairCount() const { return static_cast<int>(impl_->pairs.size()); }

}  // namespace engine
