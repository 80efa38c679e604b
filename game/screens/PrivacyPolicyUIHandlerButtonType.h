#pragma once
// The consent panel's variant with two plain buttons in place of links.
#include "engine/core/WorldEvent.h"
#include "game/screens/UIScreen.h"

class PrivacyPolicyUIHandlerButtonType : public UIScreen {
 public:
  static inline engine::WorldEvent<> OnContinueBtnClick{engine::Event<>::WithNoOp{}};

  void ContinueBtn();
  void PrivacypolicyBtn();
  void TermsOfServiceBtn();
};
