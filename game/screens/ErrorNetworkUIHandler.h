#pragma once
// The no-network notice: a popup that slides in over a faded backdrop.
#include "game/feedback/SlidePopup.h"
#include "game/screens/UIScreen.h"


class ErrorNetworkUIHandler : public UIScreen {
 public:
  SlidePopup popup;

  void TurnOn() override;
  void TurnOff() override;
};
