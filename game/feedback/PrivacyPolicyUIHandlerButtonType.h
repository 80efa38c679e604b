#pragma once
// The consent panel's variant with two plain buttons in place of links.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class CanvasGroup;
}

class PrivacyPolicyUIHandlerButtonType : public engine::Component {
 public:
  static inline engine::Event<> OnContinueBtnClick{engine::Event<>::WithNoOp{}};

  engine::ui::CanvasGroup* canvasGroup = nullptr;
  float fadeInDur = 0.3f;
  float fadeOutDur = 0.3f;

  void TurnOn();
  void TurnOff();
  void ContinueBtn();
  void PrivacypolicyBtn();
  void TermsOfServiceBtn();
};
