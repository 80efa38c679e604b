/*
 * Flies a meteor on its rigidbody and looks for contact with its own sphere cast in each physics
 * step. The first accepted hit runs Impact once, which damages the living monsters, spawns the
 * impact effect and destroys the meteor. Effects meant to linger are detached from the meteor
 * before that, and DestroyIn removes each of them after its own delay.
 */
#include "game/combat/Meteorite.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/BattleBoard.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/ProjectileHit.h"

namespace {
void DestroyIn(engine::GameObject* go, float seconds) {
  if (!go) return;
  // A holder that outlives the meteor runs the delayed removal.
  engine::World& world = go->world();
  engine::GameObject* timer = world.CreateObject("DestroyTimer");
  struct Timer : engine::Component {};
  auto* t = timer->AddComponent<Timer>();
  engine::Ref<engine::GameObject> ref(go);
  // The lambda captures nothing and takes its values as parameters: a coroutine keeps copies of
  // its parameters, while captures would be gone with the temporary lambda.
  t->StartRoutine([](engine::Ref<engine::GameObject> r, engine::GameObject* self, float s) -> engine::Routine {
    co_await engine::Wait::Seconds(s);
    // The target may have been destroyed during the wait, in which case the Ref yields null; the
    // timer object removes itself either way.
    if (engine::GameObject* o = r.Get()) o->world().Destroy(o);
    self->world().Destroy(self);
  }(ref, timer, seconds));
}
}  // namespace

void Meteorite::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  engine::World& world = gameObject().world();
  if (projectileParticle.Valid()) {
    projectileInstance = world.Instantiate(projectileParticle, transform().Position(), transform().Rotation(), &transform());
    projectileInstance->transform().SetLocalScale(engine::Vec3::One() * numScale);
  }
  if (muzzleParticle.Valid())
    DestroyIn(world.Instantiate(muzzleParticle, transform().Position(), transform().Rotation()), 1.5f);
}

void Meteorite::FixedUpdate() {
  if (!rb || impacted_) return;
  const float step = engine::Time::Of(*this).FixedDeltaTime();
  const engine::Vec3 velocity = rb->Velocity();
  if (velocity.Length() > 1e-5f) transform().SetRotation(engine::Quat::LookRotation(velocity));
  engine::Vec3 direction = velocity;
  // Gravity for one step bends only the cast's direction. The cast length still comes from the
  // current velocity: at speed 10 and a step of 0.02 it is 0.2.
  if (rb->UseGravity()) direction = direction + engine::Physics::Gravity(gameObject().world()) * step;
  // Guards the division below against a zero length when the meteor is at rest.
  if (direction.Length() <= 1e-5f) return;
  direction = direction / direction.Length();
  auto* sphere = GetComponent<engine::SphereCollider>();
  const float radius = sphere ? sphere->Radius() : colliderRadius;
  const auto hits = engine::Physics::SphereCastAll(gameObject().world(), transform().Position(), radius, direction, velocity.Length() * step,
                                                   character);
  for (const engine::RaycastHit& h : hits) {
    if (h.collider && h.collider->gameObject().transform().IsChildOf(transform())) continue;  // its own parts
    Impact(h.point, h.normal);
    return;
  }
}

void Meteorite::Impact(engine::Vec3 point, engine::Vec3 normal) {
  // Set first, so FixedUpdate returns early and cannot cause a second impact.
  impacted_ = true;
  engine::World& world = gameObject().world();
  transform().SetPosition(point + normal * collideOffset);
  if (impactParticle.Valid()) {
    engine::GameObject* fx = world.Instantiate(impactParticle, transform().Position(),
                                               engine::Quat::FromToRotation(engine::Vec3::Up(), normal));
    fx->transform().SetLocalScale(engine::Vec3::One() * numScale);
    DestroyIn(fx, 3.5f);
  }
  // Trails the looks hung on the meteor itself outlive it a little.
  std::vector<engine::Transform*> trails;
  for (engine::Transform* child : transform().Children())
    if (child->gameObject().Name().find("Trail") != std::string::npos &&
        (!projectileInstance || &child->gameObject() != projectileInstance))
      trails.push_back(child);
  // Reparenting waits for a second pass, so the child list does not change while the loop above
  // walks it. The projectile effect was left out there because it gets its own, longer delay
  // below.
  for (engine::Transform* trail : trails) {
    trail->SetParent(nullptr, true);
    DestroyIn(&trail->gameObject(), 2.0f);
  }
  if (BattleBoard::Current(world)) {
    // Works on a copy of the list, so a death that alters monstersInMatch cannot upset the loop.
    const std::vector<CharacterStats*> monsters = BattleBoard::Current(world)->monstersInMatch;
    // The third is of maximum, not current, health and is rounded down: a maximum of 100 loses 33
    // per meteor.
    for (CharacterStats* m : monsters)
      if (!m->isDeath) m->TakeDamege(m->maxHealth / 3);
  }
  if (engine::GameObject* cam = shakeCamera(world))
    engine::DOShakePosition(cam->transform(), 0.3f, 1.5f, 10, 90, true).SetLink(cam);
  // Must come before the Destroy below, or the effect would go with its parent.
  if (projectileInstance && projectileInstance->transform().IsChildOf(transform())) {
    projectileInstance->transform().SetParent(nullptr, true);
    DestroyIn(projectileInstance, 3.0f);
  }
  world.Destroy(&gameObject());
}
