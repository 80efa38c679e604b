#pragma once
// The settings screen's sliding on/off switch: the knob slides to +handlePosition (on) or
// -handlePosition (off) over 0.3 s, and taps are ignored until the slide has ended.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/feedback/SwitchLook.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class SlideSwitch : public engine::Component {
 public:
  static constexpr float kSlideTime = 0.3f;

  engine::ui::RectTransform* handleRect = nullptr;
  SwitchLook toggleOnImg{engine::ui::SpriteShape::RoundedRect, engine::Color::Hex(0x4CD964)};
  SwitchLook toggleOffImg{engine::ui::SpriteShape::RoundedRect, engine::Color::Hex(0x8A8F99)};
  engine::ui::Image* toggleImg = nullptr;
  float handlePosition = 0.0f;
  bool isAnimating = false;

  void Start() override;
  void OnDestroy() override { slide_.Kill(); }
  // Bound to the switch's button.
  void OnClick();

 protected:
  // The setting this switch shows, read when it starts and written when it flips.
  virtual bool ReadSetting() const = 0;
  virtual void WriteSetting(bool on) = 0;
  void SetState(bool on);
  bool State() const { return on_; }

 private:
  void UpdateLook();
  bool on_ = true;
  engine::TweenHandle slide_;
};
