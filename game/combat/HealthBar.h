#pragma once
// The bar above a unit. Keeps the slider's state; the interface layer draws it from `OnChanged`.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class HealthBar : public engine::Component {
 public:
  // Slider state: maximum is the unit's health, value its current health.
  float maxValue = 1;
  float value = 1;
  // Fill sprite: 0 for heroes, 1 (red) for monsters.
  int spriteIndex = 0;
  bool isOn = false;

  engine::Event<> OnChanged;

  void TurnOn(bool on);
  void SetColor(bool _isRed);
  void SetHealth(int _health);
  void SetMaxHealth(int _maxHealth);
};
