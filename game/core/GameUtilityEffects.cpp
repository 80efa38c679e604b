/*
 * Writes the flash colour to the material, then hands the way back to oldColor to a tween that has
 * the material as its target.
 */
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/core/GameUtility.h"

void GameUtility::BlinkByTween(engine::World& world, engine::Material* targetMaterial, engine::Color oldColor, engine::Color targetColor,
                               float blinkIntensity, float blinkDuration) {
  if (!targetMaterial) return;
  engine::Color flash = targetColor * blinkIntensity;
  // Alpha stays that of targetColor, whatever the intensity.
  flash.a = targetColor.a;
  targetMaterial->color = flash;
  engine::Tween::Complete(world, targetMaterial);
  engine::Tween::To(world, [targetMaterial] { return targetMaterial->color; },
                    [targetMaterial](engine::Color c) { targetMaterial->color = c; }, oldColor,
                    blinkDuration)
      .SetTarget(targetMaterial);
}
