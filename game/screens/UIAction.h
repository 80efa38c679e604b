#pragma once
// A HUD panel that slides off screen when play begins (the fight, or the start of the run) and, if
// `hasIn`, back when the run succeeds.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

enum class FourDir { Up = 0, Down = 1, Left = 2, Right = 3 };

class UIAction : public engine::Component {
 public:
  engine::ui::RectTransform* rect = nullptr;
  engine::Vec2 inPos;
  engine::Vec2 outPos;
  engine::Vec2 dir;
  FourDir fourDir = FourDir::Up;
  float dis = 600;
  bool hasIn = false;
  bool fade = false;  // also fades out on its way, so it never shows passing over what lies in its path

  void GoOut();
  void GoIn();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fade(float to, float duration);
  engine::Subscriptions subs_;
  bool started_ = false;
};
