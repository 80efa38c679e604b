/*
 * Gives controls their press and disabled feedback, and buttons their click. The pointer handlers
 * just set two flags; Update turns these and the interactable state into a wanted tint and scale
 * and eases towards them. Both are applied as factors over the object's own colour and scale, with
 * the shown factor remembered so it can be taken out again.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable && groups_.InteractableFor(gameObject()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (targetGraphic) baseColor_ = targetGraphic->color;
}

void Selectable::OnDisable() {
  // Undoes the feedback at once, so the object does not come back half pressed or tinted twice.
  pressed_ = inside_ = false;
  if (targetGraphic && shownTint_ != Color::White()) {
    targetGraphic->color = baseColor_;
    shownTint_ = Color::White();
  }
  if (auto* rt = GetComponent<RectTransform>(); rt && shownScale_ != 1 && shownScale_ > 0) {
    rt->localScale = rt->localScale * (1 / shownScale_);
    shownScale_ = 1;
  }
}

void Selectable::Update() {
  if (!targetGraphic) {  // the graphic may have been added after the button
    targetGraphic = GetComponent<Graphic>();
    if (targetGraphic) baseColor_ = targetGraphic->color;
  }
  bool on = IsInteractable();
  // Sliding off while holding drops the pressed look, and sliding back restores it.
  Color want = !on ? disabledColor : (pressed_ && inside_) ? pressedColor : normalColor;
  float wantScale = (on && pressed_ && inside_) ? pressedScale : 1.0f;
  // The share of the remaining gap closed this frame: 0.016 s over a 0.08 s fade closes 0.2 of it.
  // Unscaled time keeps feedback alive while the game is paused.
  float k = fadeDuration > 0 ? math::Clamp01(Time::Of(*this).UnscaledDeltaTime() / fadeDuration) : 1.0f;
  if (targetGraphic) {
    // Someone else set the colour since our last tint: that becomes the base.
    Color shown{baseColor_.r * shownTint_.r, baseColor_.g * shownTint_.g, baseColor_.b * shownTint_.b, baseColor_.a * shownTint_.a};
    if (targetGraphic->color != shown) baseColor_ = targetGraphic->color;
    shownTint_ = Color::Lerp(shownTint_, want, k);
    targetGraphic->color = {baseColor_.r * shownTint_.r, baseColor_.g * shownTint_.g, baseColor_.b * shownTint_.b, baseColor_.a * shownTint_.a};
  }
  if (pressedScale != 1) {
    // The rect is looked up only when the scale moves (rarely: a press or a release).
    float next = math::Lerp(shownScale_, wantScale, k);
    if (shownScale_ > 0 && next != shownScale_)
      if (auto* rt = GetComponent<RectTransform>()) {
        // Multiplying by the ratio of new to old factor preserves scale changes made elsewhere;
        // the check above avoids dividing by zero.
        rt->localScale = rt->localScale * (next / shownScale_);
        shownScale_ = next;
      }
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = inside_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }

void Button::Press() {
  // Clicks and direct calls share this gate. The world-wide click event is raised before the
  // button's own listeners.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  OnAnyClick(world()).Raise(*this);
  onClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine::ui
