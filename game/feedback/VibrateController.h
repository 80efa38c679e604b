#pragma once
// The vibration switch of the settings screen.
#include "game/feedback/SlideSwitch.h"

class VibrateController : public SlideSwitch {
 public:
  bool Vabrate() const { return State(); }
  void SetVabrate(bool on) { SetState(on); }

 protected:
  bool ReadSetting() const override;
  void WriteSetting(bool on) override;
};
