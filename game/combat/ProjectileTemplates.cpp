/*
 * Builds the recipes from which projectiles and hit effects are made. Each template holds a
 * function that assembles the object when it is instantiated: physics body, flight component with
 * speed and hit effect, then the visual dressing from the world's looks. Body supplies the shared
 * physics parts to the kinds that fly, and the hit template passed in travels inside the
 * projectile until it strikes.
 */
#include "game/combat/ProjectileTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Arraw.h"
#include "game/combat/ArrawTest.h"
#include "game/combat/BeamLazer.h"
#include "game/combat/Bullet.h"
#include "game/combat/DestroyAfter.h"
#include "game/combat/Electric.h"
#include "game/combat/LightningBolt.h"
#include "game/combat/MagicCircle.h"
#include "game/combat/ToonBullet.h"
#include "game/core/GameServices.h"

namespace {

using engine::Color;
using engine::GameObject;

// Trigger sphere on a kinematic body: moved by code, reports trigger contacts with the units.
void Body(GameObject& root, float radius, bool dynamic) {
  auto* rb = root.AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  // A dynamic body has to answer to forces, so it is not kinematic and also gets a mass, locked
  // rotation and continuous collision detection. The others are moved by their own components.
  rb->SetIsKinematic(!dynamic);
  if (dynamic) {
    rb->SetMass(ProjectileTemplates::kToonBulletMass);
    rb->SetFreezeRotation(true);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  }
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(true);
}

}  // namespace

engine::Template ProjectileTemplates::Projectile(AttackKind kind, const std::string& name, Color color,
                                                 const engine::Template& hit) {
  // Captured by value, because the function runs later, when the arguments of this call may no
  // longer exist.
  return engine::Template(name, [kind, name, color, hit](GameObject& root) {
    root.SetLayer(kProjectileLayer);
    switch (kind) {
      // Melee gets no flight parts, though the dressing after the switch still runs for it.
      case AttackKind::Melee:
        break;
      case AttackKind::Bullet: {
        Body(root, 0.3f, false);
        auto* b = root.AddComponent<Bullet>();
        b->speed = 32;
        b->hitParticle = hit;
        break;
      }
      case AttackKind::Laser: {
        Body(root, 0.3f, false);
        auto* l = root.AddComponent<Laser>();
        l->speed = 40;
        l->hitParticle = hit;
        break;
      }
      case AttackKind::Electric: {
        Body(root, 0.35f, false);
        auto* e = root.AddComponent<Electric>();
        e->speed = 26;
        e->hitParticle = hit;
        // The bolt is a child of the projectile, so it follows the flight, and Electric keeps a
        // pointer to its script.
        GameObject* boltObj = root.world().CreateObject("Bolt", &root.transform());
        e->lightningBoltScript = boltObj->AddComponent<LightningBolt>();
        break;
      }
      case AttackKind::Arraw:
      case AttackKind::MagicCircle: {
        Body(root, 0.3f, false);
        // Both kinds are handled through the Arraw pointer, so speed and hit effect are set in one
        // place.
        Arraw* a = kind == AttackKind::Arraw ? root.AddComponent<Arraw>() : root.AddComponent<MagicCircle>();
        a->speed = kind == AttackKind::Arraw ? 24 : 18;
        a->hitParticle = hit;
        break;
      }
      case AttackKind::ArrawTest: {
        Body(root, 0.35f, false);
        auto* a = root.AddComponent<ArrawTest>();
        a->speed = 20;
        a->hitParticle = hit;
        break;
      }
      case AttackKind::ToonBullet: {
        Body(root, 0.35f, true);
        auto* t = root.AddComponent<ToonBullet>();
        // The value is a force, not a velocity: 30 * 0.2 / 0.02 = 300. Applied for one 0.02 s step
        // to a mass of 0.2 it gives 300 * 0.02 / 0.2 = 30 units per second. Another mass or step
        // length changes the flight speed.
        t->speed = kToonBulletSpeed * kToonBulletMass / 0.02f;  // one push in the default force mode
        t->impactParticle = hit;
        t->projectileParticle = engine::Template(name + "_Flight", [color](GameObject& fx) {
          GameServices::Of(fx.world()).looks().DecorateFlight(fx, color);
        });
        break;
      }
      case AttackKind::BeamLazer: {
        // No Body here: the beam gets neither rigidbody nor trigger sphere.
        auto* beam = root.AddComponent<BeamLazer>();
        beam->hitEffect = hit;
        break;
      }
    }
    GameServices::Of(root.world()).looks().DecorateProjectile(root, kind, name, color);
  });
}

engine::Template ProjectileTemplates::HitEffect(const std::string& name, Color color, bool pooled) {
  return engine::Template(name, [name, color, pooled](GameObject& root) {
    // A pooled effect must not destroy itself, since the pool hands the same instance out again.
    // Only the unpooled one gets the one second lifetime.
    if (!pooled) root.AddComponent<DestroyAfter>()->lifeTime = 1.0f;
    GameServices::Of(root.world()).looks().DecorateHit(root, name, color);
  });
}
