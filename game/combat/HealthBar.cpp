/*
 * Stores slider values and raises OnChanged after each call, even if nothing differs. SetMaxHealth
 * also refills the bar, so it belongs before SetHealth.
 */
#include "game/combat/HealthBar.h"

#include "engine/core/GameObject.h"

void HealthBar::TurnOn(bool on) {
  isOn = on;
  gameObject().SetActive(on);
  OnChanged.Raise();
}

void HealthBar::SetColor(bool _isRed) {
  spriteIndex = _isRed ? 1 : 0;
  OnChanged.Raise();
}

void HealthBar::SetHealth(int _health) {
  value = static_cast<float>(_health);
  OnChanged.Raise();
}

void HealthBar::SetMaxHealth(int _maxHealth) {
  maxValue = static_cast<float>(_maxHealth);
  value = maxValue;
  OnChanged.Raise();
}
