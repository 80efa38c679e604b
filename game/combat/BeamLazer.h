#pragma once
// A visual beam along the object's forward axis, cut where it meets a collider, with a hit effect
// there; it fades and removes itself. It deals no damage.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/physics/LayerMask.h"

class BeamLazer : public engine::Component {
 public:
  float maxLength = 30;
  float duration = 0.5f;
  engine::LayerMask mask = engine::LayerMask::Layers({0, 8, 9});
  engine::Template hitEffect;

  void Start() override;
  void Update() override;

  // Where the beam runs, and how much of its width is left (1 at the start, 0 when gone).
  engine::Vec3 From() const { return from_; }
  engine::Vec3 To() const { return to_; }
  float WidthLeft() const;

 private:
  float age_ = 0;
  engine::Vec3 from_, to_;
};
