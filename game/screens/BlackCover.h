#pragma once
// The full-screen black cover, faded out as the scene starts and in before a reload, and the victory
// confetti over the arena.
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}
class ConfettiWinGamePlay;

class BlackCover : public engine::Component {
 public:
  // Set in the scene; the router carries these as its own fields.
  struct Parts {
    std::vector<ConfettiWinGamePlay*> confettis;
    engine::ui::CanvasGroup* blackLoad = nullptr;
  };
  Parts* parts = nullptr;

  // Black at once, fading to clear in 0.3 s; lets taps through meanwhile.
  void Uncover();
  // Fades to black in 0.5 s of real time and takes every tap.
  void LoadBlack();
  void PlayConfetti();
};
