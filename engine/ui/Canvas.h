#pragma once
// A screen-space overlay canvas. Layout is in canvas units, scaled from a 1080x1920 reference to the
// screen like a canvas scaler that matches width (0) or height (1) or between.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Interface objects go on this layer (named "UI").
constexpr int kUiLayer = 5;

class Canvas : public Component {
 public:
  uint32_t Kinds() const override { return Component::Kinds() | kind::kCanvas; }
  Canvas();
  ~Canvas() override;

  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas's size in canvas units.
  Vec2 Size() const;

  // The size in pixels of the world's screen (Screen::Of(world), set by the platform or a test).
  static Vec2 ScreenSize(const World& world);

  void Awake() override;

  // Changes whenever a canvas is made or removed anywhere.
  static uint64_t Epoch() { return epoch_; }

 private:
  static inline uint64_t epoch_ = 1;
};

}  // namespace engine::ui

namespace engine {
template <>
struct ComponentKind<ui::Canvas> {
  static constexpr uint32_t bit = kind::kCanvas;
};
}  // namespace engine
