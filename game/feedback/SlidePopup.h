#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine::ui {
class RectTransform;
}

// The popup's slide between an outer and an inner local position.
struct SlidePopup {
  engine::ui::RectTransform* rect = nullptr;
  engine::Vec2 outer{0, -1400};
  engine::Vec2 inner{0, 0};
  float duration = 0.35f;
  engine::Ease ease = engine::Ease::OutBack;
};

