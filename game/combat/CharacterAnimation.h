#pragma once
// Drives the model's animator through the unit contract: int "State", triggers "Attack", "Victory",
// "Die", and the run clip state "Armature|Running". Survivors cheer when the match ends.
#include "engine/anim/AnimatorHash.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/combat/AnimStates.h"

namespace engine {
class Animator;
}
class CharController;

class CharacterAnimation : public engine::Component {
 public:
  CharController* charController = nullptr;
  AnimStates state = AnimStates::Idle;
  engine::Animator* animator = nullptr;

  const int attackHash = engine::AnimatorStringToHash("Attack");
  const int victoryHash = engine::AnimatorStringToHash("Victory");
  const int dieHash = engine::AnimatorStringToHash("Die");
  const int stateHash = engine::AnimatorStringToHash("State");
  const int RunAnim = engine::AnimatorStringToHash("Armature|Running");

  void Idle();
  void Run();
  void Lose();
  void Falling();
  void Attack();
  void Victory();
  void Die();
  void RunToDie();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetState(AnimStates s);
  void OnMatchEnd();
  engine::Subscription matchEnd_;
};
