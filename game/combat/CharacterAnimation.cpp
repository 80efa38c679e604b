/*
 * Turns the unit's actions into animator parameters. Lasting poses go through SetState and the int
 * parameter, while attack, victory and death are one-off triggers that leave `state` as it was.
 * Calls made without an animator have no visible effect.
 */
#include "game/combat/CharacterAnimation.h"

#include "engine/anim/Animator.h"
#include "game/combat/BattleBoard.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterMovement.h"
#include "game/combat/CharacterStats.h"

void CharacterAnimation::OnEnable() {
  if (!charController) charController = GetComponent<CharController>();
  matchEnd_ = BattleBoard::OnMatchEnd(world()).Subscribe([this] { OnMatchEnd(); });
}

// Drops the subscription, whose callback holds a raw `this`.
void CharacterAnimation::OnDisable() { matchEnd_.Reset(); }

// The survivors of either side cheer.
void CharacterAnimation::OnMatchEnd() {
  CharacterStats* stats = charController ? charController->characterStats : nullptr;
  if (!stats || !stats->inGrid || stats->isDeath) return;
  // Halts the agent first, so a unit caught walking does not slide along while it cheers.
  if (charController->characterMovement) charController->characterMovement->MoveIsStopped(true);
  Victory();
}

void CharacterAnimation::SetState(AnimStates s) {
  // Recorded even without an animator, so `state` still tells the last pose asked for.
  state = s;
  if (animator) animator->SetInteger(stateHash, static_cast<int>(s));
}

void CharacterAnimation::Idle() { SetState(AnimStates::Idle); }
void CharacterAnimation::Run() { SetState(AnimStates::Run); }
void CharacterAnimation::Lose() { SetState(AnimStates::Lose); }
void CharacterAnimation::Falling() { SetState(AnimStates::Falling); }

void CharacterAnimation::Attack() {
  if (animator) animator->SetTrigger(attackHash);
}
void CharacterAnimation::Victory() {
  if (animator) animator->SetTrigger(victoryHash);
}
void CharacterAnimation::Die() {
  if (animator) animator->SetTrigger(dieHash);
}
void CharacterAnimation::RunToDie() {
  // A blend time of 0 cuts straight to the run clip.
  if (animator) animator->CrossFade(RunAnim, 0);
}
