#pragma once
// Projectile visuals, without any combat behaviour: the combat code adds its Bullet / Laser / Arraw
// component to the same root (or wraps Build in its own template) and pools or instantiates them.
// Projectiles fly along +Z of their root (arrows and orbs are turned to face their target).
//   Bullet      glowing sphere with a trail
//   Laser       bright head and a two-point LineRenderer ("Line") the Laser component stretches
//   Electric    crackling orb with an ElectricBoltFx ("Bolt") between startPosition and endPosition
//   Arrow       shaft, head and fletching, with a faint trail
//   ArrowArc    the same arrow for the arcing shot
//   MagicCircle a spinning rune disc facing its flight
//   ToonBullet  a cartoon orb with a white rim and a puffy trail
//   MagicOrb    a purple orb with orbiting motes
//   BeamLazer   a LaserBeamFx along the root's forward (set its length where the beam hits)
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

enum class ProjectileKind { Bullet, Laser, Electric, Arrow, ArrowArc, MagicCircle, ToonBullet, MagicOrb, BeamLazer };

class ProjectileArt {
 public:
  static void Build(engine::GameObject& root, ProjectileKind kind);
  // A template named after the kind ("Bullet", "Arraw", ...), usable as a pool key.
  static engine::Template Make(ProjectileKind kind);
  static const char* Name(ProjectileKind kind);
};
