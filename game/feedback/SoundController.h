#pragma once
// The sound switch of the settings screen.
#include "game/feedback/SlideSwitch.h"

class SoundController : public SlideSwitch {
 public:
  bool Sound() const { return State(); }
  void SetSound(bool on) { SetState(on); }

 protected:
  bool ReadSetting() const override;
  void WriteSetting(bool on) override;
};
