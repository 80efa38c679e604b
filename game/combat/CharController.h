#pragma once
// The hub of a unit: every component of the unit reaches its siblings through it. It also gives the
// death its physics and navigation side (the body becomes a kinematic trigger, the agent stops with
// radius 0 so living units walk through) and plays "Die".
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class CharacterStats;
class CharacterAttack;
class CharacterAnimation;
class CharacterMovement;
class CharacterAI;

class CharController : public engine::Component {
 public:
  CharacterStats* characterStats = nullptr;
  CharacterAttack* characterAttack = nullptr;
  CharacterAnimation* characterAnimation = nullptr;
  CharacterMovement* characterMovement = nullptr;
  CharacterAI* characterAI = nullptr;

  // Fills the references left empty from the components on the same object.
  void FindSiblings();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDeath();
  engine::Subscription death_;
};
