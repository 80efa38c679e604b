#pragma once
// Alpha and input switches for a subtree. Children inherit the product of alphas and the AND of the
// switches, up to a group that ignores its parents.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool v) { interactable = v; }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }

  // What an object inherits from the groups on it and above it.
  static float AlphaFor(const GameObject& go);
  static bool InteractableFor(const GameObject& go);
  static bool BlocksRaycastsFor(const GameObject& go);
};

}  // namespace engine::ui
