#pragma once
// The base of buttons, toggles and sliders: interactable switch and press feedback (tint and scale
// of a target graphic).
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
 public:
  uint32_t Kinds() const override { return Component::Kinds() | kind::kSelectable; }
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // found on the same object when left null
  Color normalColor = Color::White();
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.62f, 0.62f, 0.62f, 0.7f};
  float pressedScale = 0.94f;  // 1 = no scale feedback
  float fadeDuration = 0.08f;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool v) { interactable = v; }
  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 private:
  Color baseColor_ = Color::White();  // the graphic's own colour, tinted by the state colour
  Color shownTint_ = Color::White();
  float shownScale_ = 1;
  bool pressed_ = false, inside_ = false;
  bool captured_ = false;
  mutable CanvasGroup::Chain groups_;  // asked every frame
};

}  // namespace engine::ui

namespace engine {
template <>
struct ComponentKind<ui::Selectable> {
  static constexpr uint32_t bit = kind::kSelectable;
};
}  // namespace engine
