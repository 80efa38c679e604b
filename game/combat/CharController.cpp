/*
 * Gathers a unit's sibling components and turns its death into changes on the animator, body,
 * collider and agent. FindSiblings runs in both Awake and OnEnable and fills only empty links, so
 * links wired by hand are kept. Each reaction to death checks for its component, so a unit lacking
 * some of them still gets the rest.
 */
#include "game/combat/CharController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharacterAI.h"
#include "game/combat/CharacterAnimation.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterMovement.h"
#include "game/combat/CharacterStats.h"

void CharController::FindSiblings() {
  if (!characterStats) characterStats = GetComponent<CharacterStats>();
  if (!characterAttack) characterAttack = GetComponent<CharacterAttack>();
  if (!characterAnimation) characterAnimation = GetComponent<CharacterAnimation>();
  if (!characterMovement) characterMovement = GetComponent<CharacterMovement>();
  if (!characterAI) characterAI = GetComponent<CharacterAI>();
}

void CharController::Awake() { FindSiblings(); }

void CharController::OnEnable() {
  FindSiblings();
  if (characterStats) death_ = characterStats->OnDeath.Subscribe([this] { OnDeath(); });
}

// OnEnable takes a new subscription each time, so this one is released and a disabled hub does not
// react to the death.
void CharController::OnDisable() { death_.Reset(); }

void CharController::OnDeath() {
  if (characterAnimation) characterAnimation->Die();
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    rb->SetIsKinematic(true);
  }
  if (auto* coll = GetComponent<engine::Collider>()) coll->SetIsTrigger(true);
  if (characterMovement) {
    characterMovement->MoveIsStopped(true);
    characterMovement->SetRadius(0);
  }
}
