#pragma once
// The projectile and hit-effect templates of the attack kinds: the flight component with its speed, a
// trigger sphere and a body. The world's looks dress them in the unit's accent colour.
//
// Speeds: Bullet 32, Laser 40, Electric 26, Arraw 24, MagicCircle 18, ArrawTest 20 (its arc takes 1 s
// whatever the distance), ToonBullet a push giving 30 per second with no gravity, BeamLazer 30 long.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/combat/AttackKind.h"

class ProjectileTemplates {
 public:
  // Projectiles fly on a layer of their own, out of the units' queries and the board's touch rays.
  static constexpr int kProjectileLayer = 2;
  static constexpr float kToonBulletMass = 0.2f;
  static constexpr float kToonBulletSpeed = 30.0f;  // world units per second after the push

  // `name` becomes the template's (and the pool key's) name; `hit` is the effect the projectile leaves.
  static engine::Template Projectile(AttackKind kind, const std::string& name, engine::Color color,
                                     const engine::Template& hit);
  // A short burst that removes itself (`pooled` false) or waits to be restarted by the pool.
  static engine::Template HitEffect(const std::string& name, engine::Color color, bool pooled);

  // The look (meshes, glows, trails, hit particles) is the world's looks' part, added after the flight
  // parts: a headless battle flies bodies only.
};
