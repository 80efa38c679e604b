/*
 * Runs a unit's fight: find a target, walk to it, swing. Update only starts the swing animation;
 * the damage comes later through `attackable`, when the clip's hit event arrives. Target, range
 * and countdown are kept here, while walking and animation are delegated to the siblings reached
 * through the hub.
 */
#include "game/combat/CharacterAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAnimation.h"
#include "game/combat/CharacterMovement.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameManager.h"

void CharacterAttack::Awake() {
  if (!charController) charController = GetComponent<CharController>();
}

void CharacterAttack::SetAttackRange(float range) {
  attackRange = range;
  CharacterMovement* movement = charController ? charController->characterMovement : nullptr;
  // The agent halts half a unit inside the range, so it does not stop just short of it: range 2
  // stops at 1.5. Without a linked movement and agent only attackRange is set, so the hub must be
  // wired before this call.
  if (movement && movement->agent) movement->agent->SetStoppingDistance(range - 0.5f);
}

void CharacterAttack::Attack(CharacterAttack&, engine::GameObject*) {}

// Also guarantees that charController is set, which lets Update use it without a check.
bool CharacterAttack::CanFight() const {
  const GameManager* gm = GameManager::Instance(world());
  const CharacterStats* stats = charController ? charController->characterStats : nullptr;
  return gm && gm->isStarted && !gm->matchEnd && stats && stats->inGrid && !stats->isDeath;
}

void CharacterAttack::Update() {
  if (!CanFight()) return;
  engine::GameObject* target = enemy.Get();
  // `enemy` is tested before enemyStats is read: the two are set together for the same unit, and
  // the raw stats pointer cannot tell by itself that its object is gone.
  if (!target || !enemyStats || enemyStats->isDeath) {
    FindEnemy();
    return;
  }
  CharacterMovement* movement = charController->characterMovement;
  CharacterAnimation* animation = charController->characterAnimation;
  if (EnemyInRangeAttack()) {
    if (movement) movement->MoveIsStopped(true);
    if (animation) animation->Idle();
    if (attackCountdown <= 0) {
      if (animation) animation->Attack();
      const float period = 1.0f / attackRate;
      attackCountdown = period;
      // With attackRate 2 the period is 0.5 s, so the next swing comes after 0.45 or 0.55 s; the
      // spread keeps equal units from striking in step.
      attackCountdown = engine::Random::Of(*this).Value() < 0.5f ? period * 0.9f : period * 1.1f;
    }
  } else if (movement) {
    movement->MoveIsStopped(false);
    movement->MoveToPosition(target->transform().Position());
  }
  // Runs down while walking too, so a unit that arrives late can strike at once. Frames spent
  // searching do not count.
  attackCountdown -= engine::Time::Of(*this).DeltaTime();
}

// Nearest living unit of the other side; among equal distances the first the query returns.
void CharacterAttack::FindEnemy() {
  const engine::Vec3 self = transform().Position();
  std::vector<engine::Collider*> hits = engine::Physics::OverlapSphere(gameObject().world(), self, kSearchRadius, targetMask);
  if (hits.empty()) return;
  const CharacterStats* own = charController ? charController->characterStats : nullptr;
  // Far beyond kSearchRadius, so the first candidate found is accepted.
  float best = 100000.0f;
  for (engine::Collider* c : hits) {
    auto* stats = c->GetComponent<CharacterStats>();
    // Filters by side here because the default mask covers both unit layers, the searcher's own
    // included.
    if (!stats || (own && stats->characterType == own->characterType) || stats->isDeath) continue;
    const float d = engine::Vec3::Distance(self, stats->transform().Position());
    if (d < best) {
      best = d;
      enemy = &stats->gameObject();
      enemyStats = stats;
    }
  }
  LookAtEnemy();
}

bool CharacterAttack::EnemyInRangeAttack() const {
  engine::GameObject* target = enemy.Get();
  // Measured between the two positions in all three axes; a target exactly at attackRange counts
  // as in range.
  return target && engine::Vec3::Distance(transform().Position(), target->transform().Position()) <= attackRange;
}

void CharacterAttack::LookAtEnemy() {
  engine::GameObject* target = enemy.Get();
  if (!target) return;
  // Finishes a turn still running, so that two tweens do not rotate the same transform.
  engine::DOComplete(transform());
  engine::DOLookAt(transform(), target->transform().Position(), 0.3f);
}

engine::Vec3 CharacterAttack::FirePosition() const {
  return firePoint ? firePoint->Position() : transform().Position();
}
