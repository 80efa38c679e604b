/*
 * Passes the clip's hit event on to the unit's attack object. A swing still playing when the match
 * ends deals nothing, and the target is read at the hit, not when the swing began.
 */
#include "game/combat/AnimationControllerListener.h"

#include "engine/anim/AnimationEvent.h"
#include "game/combat/CharacterAttack.h"
#include "game/core/GameManager.h"

void AnimationControllerListener::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.name == kHitEvent) OnPunchEnd();
}

void AnimationControllerListener::OnPunchEnd() {
  if (GameManager::Instance(world()) && GameManager::Instance(world())->matchEnd) return;
  if (!characterAttack || !characterAttack->attackable) return;
  characterAttack->attackable->Attack(*characterAttack, characterAttack->Enemy());
}
