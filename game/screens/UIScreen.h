#pragma once
// The screen convention every screen follows: a canvas group faded in over `fadeInDur` by TurnOn (which
// then runs the screen's own OnTurnOn routine) and out over `fadeOutDur` by TurnOff (which stops the
// screen's looping tweens first and deactivates the object when the fade ends). A TurnOn during a
// fade-out wins: the pending deactivation is dropped.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}

class UIScreen : public engine::Component {
 public:
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  float fadeInDur = 0.25f;
  float fadeOutDur = 0.2f;
  // The back key, while this screen is on top: presses its close button; else toggles the pause where
  // that is the screen's answer (the plain board, a battle); else leaves it alone (no close, or a reward
  // not yet claimed).
  engine::ui::Button* backButton = nullptr;
  bool backPauses = false;
  // Fades run on real time so screens still open and close while the game is paused.
  bool unscaledFades = true;

  virtual void TurnOn();
  // Screens that open on something (the hero preview's unit) take it here; the rest ignore it.
  virtual void TurnOn(const std::string& arg);
  virtual void TurnOff();
  // Open, or opening, and not on its way out.
  bool IsOpen() const;
  // Still shown but done with: the back key looks past it.
  virtual bool Leaving() const { return false; }

  void Awake() override;

 protected:
  // The screen's own opening sequence, started once the fade-in has begun.
  virtual engine::Routine OnTurnOn();
  // Stops the screen's looping tweens (pulses, spins) before it fades out.
  virtual void StopLoops() {}
  // Runs when the fade-out has finished, just before the object is deactivated.
  virtual void OnTurnedOff() {}

 private:
  engine::Tweener fade_;
  bool closing_ = false;
};
