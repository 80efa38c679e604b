#pragma once
// The no-network notice: a popup that slides in over a faded backdrop.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/feedback/SlidePopup.h"

namespace engine::ui {
class CanvasGroup;
}

class ErrorNetworkUIHandler : public engine::Component {
 public:
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  float fadeInDur = 0.2f;
  float fadeOutDur = 0.2f;
  SlidePopup popup;

  void TurnOn();
  void TurnOff();
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};
