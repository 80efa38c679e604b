#pragma once
// The attack cycle of a board unit, once a frame while the battle runs:
//   no living target  -> FindEnemy (one sphere query) and nothing else this frame;
//   target in range   -> stop, Idle, and start an attack when the countdown is out
//                        (next one after 0.9 or 1.1 times 1 / attackRate, even odds);
//   target out of range -> walk to it.
// The blow itself lands at the attack clip's hit event (AnimationControllerListener::OnPunchEnd),
// through the attack object, at whatever target is current then.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/physics/LayerMask.h"
#include "game/combat/IAttackable.h"

class CharController;
class CharacterStats;

class CharacterAttack : public engine::Component {
 public:
  // Layers the units stand on: heroes 8, monsters 9.
  static constexpr engine::LayerMask kUnitLayers = engine::LayerMask::Layers({8, 9});
  static constexpr float kSearchRadius = 100.0f;

  CharController* charController = nullptr;
  float attackCountdown = 0;
  float attackRate = 1;
  float attackRange = 1;
  std::unique_ptr<IAttackable> attackable;
  engine::Template bullet;
  engine::Template hitPartical;
  engine::Ref<engine::GameObject> enemy;
  engine::Transform* firePoint = nullptr;
  CharacterStats* enemyStats = nullptr;
  engine::LayerMask targetMask = kUnitLayers;

  void SetAttackRange(float range);
  void FindEnemy();
  bool EnemyInRangeAttack() const;
  void LookAtEnemy();
  // Does nothing: blows go through `attackable`.
  virtual void Attack(CharacterAttack& characterAttack, engine::GameObject* target);

  // The fire point's position, or the unit's own when the model has none.
  engine::Vec3 FirePosition() const;
  engine::GameObject* Enemy() const { return enemy.Get(); }

  void Awake() override;
  void Update() override;

 private:
  bool CanFight() const;
};
