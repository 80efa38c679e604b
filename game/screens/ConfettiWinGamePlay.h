#pragma once
// The victory confetti: plays every particle emitter under its object.
#include "engine/core/Component.h"

class ConfettiWinGamePlay : public engine::Component {
 public:
  void Play();
};
