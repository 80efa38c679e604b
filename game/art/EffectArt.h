#pragma once
// Effect presets (particle systems and small components) built on an object or as templates.
// One-shot effects carry an EffectLifetime that removes them (or, for pooled ones, deactivates them)
// when they are done; Play again by re-enabling the object.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

enum class EffectKind {
  MergeBurst,   // sparkle ring + flash + level-up stars (played at scale 2.5 on a merge)
  Smoke,        // soft puff
  HitSparks,    // melee hit
  MuzzleFlash,  // shot leaving a gun or staff
  Explosion,    // ground blast with debris and shock ring
  Meteor,       // falling fireball that ends in an Explosion (the meteor skill)
  HealAura,     // green rising crosses and a ground ring
  CoinBurst,    // coins popping up and falling
  DeathPoof,    // white cloud puff with stars
  MagicCircle,  // spinning rune circle on the ground
  FloatingText, // "+12" rising and fading (set the text with FloatingTextFx::SetUp)
};

class EffectArt {
 public:
  // Builds the effect on `go`. `pooled`: when done it deactivates instead of destroying itself.
  static void Build(engine::GameObject& go, EffectKind kind, bool pooled = false);
  static engine::Template Make(EffectKind kind, bool pooled = false);
  static const char* Name(EffectKind kind);
  // Seconds until a one-shot effect is finished (0 for looping ones such as HealAura's ring).
  static float Duration(EffectKind kind);
};
