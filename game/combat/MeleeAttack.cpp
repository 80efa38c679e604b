/*
 * Deals the attacker's damage straight to the target through TakeDamege, with no projectile in
 * between, then shows the hit effect and plays one of two punch sounds.
 */
#include "game/combat/MeleeAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/combat/AttackAim.h"
#include "game/combat/BattleSfx.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameConfigs.h"

// No range check at the hit moment: the blow lands on whatever the current target is.
void MeleeAttack::Attack(CharacterAttack& characterAttack, engine::GameObject* target) {
  CharacterStats* self = characterAttack.charController ? characterAttack.charController->characterStats : nullptr;
  if (!self || !target) return;
  // A target without CharacterStats takes no damage, but the effect and sound below still play.
  if (auto* stats = target->GetComponent<CharacterStats>()) stats->TakeDamege(self->damege);
  if (characterAttack.hitPartical.Valid()) {
    const engine::Vec3 from = characterAttack.FirePosition();
    // A fire point at x = 2 and a target at x = 12 put the effect at x = 9.
    const engine::Vec3 at = from + (target->transform().Position() - from) * 0.7f;
    characterAttack.gameObject().world().Instantiate(characterAttack.hitPartical, at, engine::Quat{},
                                                     AttackAim::EffectsParent(characterAttack.world()));
  }
  // A draw above 0.3 picks PUNCH_KEY; 0.3 itself and anything lower picks PUNCH2_KEY.
  BattleSfx::Play(characterAttack.world(), engine::Random::Of(characterAttack).Looks().Value() > 0.3f ? GameConfigs::PUNCH_KEY : GameConfigs::PUNCH2_KEY, 0.15f);
}
