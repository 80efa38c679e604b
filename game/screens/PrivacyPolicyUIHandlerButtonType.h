#pragma once
// The consent panel's variant with two plain buttons in place of links.
#include "engine/core/Event.h"
#include "game/screens/UIScreen.h"

class PrivacyPolicyUIHandlerButtonType : public UIScreen {
 public:
  static inline engine::Event<> OnContinueBtnClick{engine::Event<>::WithNoOp{}};

  void ContinueBtn();
  void PrivacypolicyBtn();
  void TermsOfServiceBtn();
};
