/*
 * Shows hits and death on a unit. While enabled, it listens to the damage source on its own object
 * and asks the effect controller for a blink; the death look is switched from outside.
 */
#include "game/combat/CharacterVisual.h"

#include "game/combat/ITakeDamege.h"
#include "game/combat/VisualFXController.h"

void CharacterVisual::OnEnable() {
  takeDamege = GetComponent<ITakeDamege>();
  if (takeDamege) hit_ = takeDamege->AddTakeDamegeListener([this](int v) { PlayHitBlink(v); });
}

void CharacterVisual::OnDisable() { hit_.Reset(); }

void CharacterVisual::PlayHitBlink(int) {
  if (visualFXController) visualFXController->PlayGotHitFX();
}

void CharacterVisual::SetDeathState(bool value) {
  if (!visualFXController) return;
  if (value) {
    visualFXController->SetColor(deathColor);
    visualFXController->DeadMat();
  } else {
    // Coming back to life resets the tint to white along with the material.
    visualFXController->SetColor(engine::Color::White());
    visualFXController->OriginalMat();
  }
}
