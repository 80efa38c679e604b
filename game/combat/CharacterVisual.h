/*
 * Links a unit's damage events to its effect controller, holding the subscription while enabled.
 */
#pragma once
// Hit blink and death look of a unit.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/combat/IHitBlink.h"

class ITakeDamege;
class VisualFXController;

class CharacterVisual : public engine::Component, public IHitBlink {
 public:
  ITakeDamege* takeDamege = nullptr;
  // May be null; blinks and the death look are then skipped.
  VisualFXController* visualFXController = nullptr;
  engine::Transform* modelParent = nullptr;
  // Tint applied at death, a dark grey.
  engine::Color deathColor{0.25f, 0.25f, 0.28f, 1};

  void OnEnable() override;
  void OnDisable() override;
  void PlayHitBlink(int value) override;
  void SetDeathState(bool value);

 private:
  engine::Subscription hit_;
};
