#pragma once
// Procedural unit models. Build fills `root` with:
//   Model            the posed visuals (local scale = the level's size), pivot at the feet, facing +Z
//     Body, Head, ArmL, ArmR, Weapon, LegL, LegR (and Back for capes, Wings) — the animated parts
//   FirePoint        ranged units: where shots leave (in root space, fixed)
//   HealthBarPoint   just above the head
//   LevelBadge       a round level number at the feet (not on bosses)
// and the components UnitSkin (tint, dead look, fade), UnitPose, a BlobShadow and, unless the look
// says otherwise, an Animator with UnitAnimatorController.
// The model is about 1.2 units tall at holder scale 1; the unit's model holder then scales it (1.8 for
// board units, 4 for bosses, which gives bosses their ~2.2x size). Meshes are shared between units of
// the same look. A look that is not drawn gets only the empty Model, FirePoint, HealthBarPoint and the
// Animator.
#include "engine/core/GameObject.h"
#include "game/art/UnitLook.h"

class UnitSkin;
class UnitPose;
namespace engine {
class Animator;
}

struct UnitParts {
  engine::GameObject* model = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* head = nullptr;
  engine::GameObject* armL = nullptr;
  engine::GameObject* armR = nullptr;
  engine::GameObject* weapon = nullptr;
  engine::GameObject* legL = nullptr;
  engine::GameObject* legR = nullptr;
  engine::GameObject* firePoint = nullptr;  // null for melee units
  engine::GameObject* healthBarPoint = nullptr;
  UnitSkin* skin = nullptr;
  UnitPose* pose = nullptr;
  engine::Animator* animator = nullptr;
  float height = 0;  // top of the head in root space
};

class UnitArt {
 public:
  static UnitParts Build(engine::GameObject& root, const UnitLook& look);
  // The model holder scale the unit code uses (for previews that have no unit around the model).
  static float HolderScale(const UnitLook& look, bool onBoard = true) {
    return look.boss ? 4.0f : (onBoard ? 1.8f : 1.0f);
  }
  // Size of the model itself from its level (heroes grow up to ~1.3x at level 18).
  static float LevelScale(const UnitLook& look);
  // Frees the shared meshes (tests; a lost GL context keeps working without this).
  static void ClearCache();
};
