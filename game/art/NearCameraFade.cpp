/*
 * Turns the distance to the main camera into an alpha after each frame's updates and passes it on
 * only when it changed.
 */
#include "game/art/NearCameraFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "game/art/UnitSkin.h"

float NearCameraFade::AlphaAt(float distance) const {
  // Without a band between the distances the fade becomes a hard cut, and the division below never
  // sees zero.
  if (fadeFrom <= hiddenAt) return distance < hiddenAt ? 0.0f : 1.0f;
  // With the defaults, 6.25 gives 1.75 / 3.5 = 0.5.
  return std::clamp((distance - hiddenAt) / (fadeFrom - hiddenAt), 0.0f, 1.0f);
}

void NearCameraFade::LateUpdate() {
  engine::Camera* cam = engine::Camera::Main(gameObject().world());
  if (!cam) return;
  Show(AlphaAt((transform().Position() - cam->transform().Position()).Length()));
}

void NearCameraFade::Show(float alpha) {
  if (alpha == shown_) return;
  shown_ = alpha;
  auto* skin = GetComponent<UnitSkin>();
  // A dying body fades on its own.
  if (skin && !skin->IsDead()) skin->SetAlpha(alpha);
  if (engine::Transform* badge = transform().Find("LevelBadge"))
    if (auto* bb = badge->gameObject().GetComponent<engine::Billboard>()) bb->color.a = alpha;
}
