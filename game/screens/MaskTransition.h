#pragma once
// What the two mask overlays share: a mask rect whose size opens, closes or frames an area, and the
// overlay's fade. `blockOnHighLight` is the one difference between them.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

class MaskTransition {
 public:
  using OnOpenCompleted = std::function<void()>;
  using OnCloseCompleted = std::function<void()>;
  using OnHighLightCompleted = std::function<void()>;

  engine::ui::CanvasGroup* canvasGroup = nullptr;
  engine::ui::RectTransform* currentMask = nullptr;
  float maxDeltaSize = 1300;
  float loadSceneAnimDuration = 1;
  float endSceneAnimDuration = 0.5f;
  engine::Tweener fadeTween;
  engine::Event<> OnOpenTransitionAnimationCompleted;
  engine::Event<> OnCloseTransitionAnimationCompleted;
  engine::Vec3 currentHighLightSize{300, 300, 0};

  void StartScene(OnOpenCompleted logEventOK);
  void EndScene(OnCloseCompleted logEventOK);
  void HighLightArea(OnHighLightCompleted onHighLightCompleted);

 protected:
  explicit MaskTransition(bool blockOnHighLight) : blockOnHighLight_(blockOnHighLight) {}
  virtual ~MaskTransition() = default;
  void FadeIn(float duration);
  void FadeOut(float duration);
  void SetOverlay(bool interactive, bool blocking);

 private:
  void SizeTo(engine::Vec2 size, float duration, std::function<void()> done);
  bool blockOnHighLight_;
};
