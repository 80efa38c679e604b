/*
 * Runs the battle skills for a world and keeps one manager registered there. The public skill
 * methods first check that the match is running, then either throw a projectile template through
 * Launch or heal the heroes on the current board.
 */
#include "game/combat/SkillManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BattleBoard.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameManager.h"

namespace {
bool InGame(engine::World& world) { return GameManager::Instance(world) && GameManager::Instance(world)->isInGame; }
}  // namespace

void SkillManager::Awake() {
  // A later duplicate destroys itself before registering, so the first manager stays in place.
  if (Instance(world()) && Instance(world()) != this) {
    gameObject().world().Destroy(&gameObject());
    return;
  }
  Instance.Set(this);
  if (keepAcrossScenes) gameObject().world().DontDestroyOnLoad(&gameObject());
}

void SkillManager::OnDestroy() {
  Instance.Release(this);
}

void SkillManager::MeteoriteAttack() {
  if (InGame(world())) Launch(0);
}

void SkillManager::ElectricBallAttack() {
  if (InGame(world())) Launch(1);
}

void SkillManager::Launch(size_t index) {
  if (index >= projectiles.size() || !projectiles[index].Valid()) return;
  engine::GameObject* go = gameObject().world().Instantiate(projectiles[index], spawnPosition, engine::Quat{});
  // Must come before the push, which follows the object's forward axis. Without a target the
  // unrotated forward is used.
  if (target) go->transform().LookAt(target->Position());
  if (auto* rb = go->GetComponent<engine::Rigidbody>()) rb->AddForce(go->transform().Forward() * speed);
}

void SkillManager::HealingSkill() {
  if (!InGame(world()) || !BattleBoard::Current(world())) return;
  // Iterates over a copy, so changes to the board's list cannot disturb the loop.
  const std::vector<CharacterStats*> heroes = BattleBoard::Current(world())->herosInMatch;
  for (CharacterStats* hero : heroes) hero->Healing(hero->maxHealth / 3);
}
