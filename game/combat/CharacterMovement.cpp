/*
 * Passes walking orders to the navigation agent and starts the run animation with them. The agent
 * is switched on by the game-start event, and then only for units in the grid. Orders given
 * without an agent are ignored.
 */
#include "game/combat/CharacterMovement.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAnimation.h"
#include "game/combat/CharacterStats.h"
#include "game/core/EvenManager.h"

void CharacterMovement::Awake() {
  if (!charController) charController = GetComponent<CharController>();
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
}

void CharacterMovement::OnEnable() {
  started_ = EvenManager::OnGameStarted(world()).Subscribe([this] { EnableAgent(); });
}

void CharacterMovement::OnDisable() { started_.Reset(); }

void CharacterMovement::EnableAgent() {
  CharacterStats* stats = charController ? charController->characterStats : nullptr;
  if (agent && stats && stats->inGrid) agent->SetEnabled(true);
}

void CharacterMovement::MoveToPosition(engine::Vec3 target) {
  if (!agent) return;
  // Does not lift an earlier stop: the caller has to call MoveIsStopped(false) first, as
  // CharacterAttack::Update does.
  agent->SetDestination(target);
  if (charController && charController->characterAnimation) charController->characterAnimation->Run();
}

void CharacterMovement::MoveIsStopped(bool isStop) {
  if (agent) agent->SetIsStopped(isStop);
}

void CharacterMovement::SetRadius(float value) {
  // Negative values become 0.
  if (agent) agent->SetRadius(value < 0 ? 0 : value);
}
