#pragma once
// Cheap type tests for components looked up on every frame (the interface's walk, a tap's hit test): a
// class given a bit here answers GetComponent<T> through one virtual call instead of a dynamic_cast.
// Only the exact class that specialises ComponentKind uses its bit (its subclasses inherit the answer of
// Kinds()); every other class falls back to dynamic_cast.
#include <cstdint>

namespace engine {

template <class T>
struct ComponentKind {
  static constexpr uint32_t bit = 0;
};

namespace kind {
enum : uint32_t {
  kRectTransform = 1u << 0,
  kGraphic = 1u << 1,
  kCanvasGroup = 1u << 2,
  kMask = 1u << 3,
  kCanvas = 1u << 4,
  kSelectable = 1u << 5,
};
}  // namespace kind

}  // namespace engine
