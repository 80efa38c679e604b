#pragma once
// Alpha and input switches for a subtree. Children inherit the product of alphas and the AND of the
// switches, up to a group that ignores its parents.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  uint32_t Kinds() const override { return Component::Kinds() | kind::kCanvasGroup; }
  CanvasGroup();
  ~CanvasGroup() override;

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

  // Changes whenever a group is made or removed anywhere.
  static uint64_t Epoch();

  // The groups on one object and above it, kept for a caller that asks every frame (a button): they are
  // looked for again only when a group came or went or the object's transform changed (reparenting an
  // ancestor changes it too); their switches are read live.
  class Chain {
   public:
    bool InteractableFor(const GameObject& go);

   private:
    struct Entry {
      const CanvasGroup* group;
      uint32_t depth;
    };
    std::vector<Entry> entries_;
    uint64_t transformVersion_ = 0, epoch_ = 0;
  };
};

}  // namespace engine::ui

namespace engine {
template <>
struct ComponentKind<ui::CanvasGroup> {
  static constexpr uint32_t bit = kind::kCanvasGroup;
};
}  // namespace engine
