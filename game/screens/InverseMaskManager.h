#pragma once
// The inverse mask overlay: like the screen transition, and it can be opened at once or moved to frame
// a point of the screen.
#include "engine/core/Component.h"
#include "engine/core/WorldInstance.h"
#include "game/screens/MaskTransition.h"

class InverseMaskManager : public engine::Component, public MaskTransition {
 public:
  static inline engine::WorldInstance<InverseMaskManager> Instance;
  InverseMaskManager() : MaskTransition(false) {}

  void StateOpen();
  void SetPositionWindow(engine::Vec2 pos);

  void Awake() override { Instance.Set(this); }
  void OnDestroy() override {
    Instance.Release(this);
  }
};
