#pragma once
// One blow or shot of a unit, delivered at the hit moment of its attack clip.
namespace engine {
class GameObject;
}
class CharacterAttack;

class IAttackable {
 public:
  virtual ~IAttackable() = default;
  virtual void Attack(CharacterAttack& characterAttack, engine::GameObject* target) = 0;
};
