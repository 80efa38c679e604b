#pragma once
// The falling meteor of the meteorite skill. It sweeps a sphere along its velocity every physics step;
// the first thing it meets is the impact: every living monster loses a third of its maximum health
// (coins paid as for any hit), the camera shakes, the effects linger and the meteor is gone.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/WorldInstance.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Rigidbody;
}

class Meteorite : public engine::Component {
 public:
  engine::Template impactParticle;
  engine::Template projectileParticle;
  engine::GameObject* projectileInstance = nullptr;
  engine::Template muzzleParticle;
  float colliderRadius = 1;
  float collideOffset = 0.15f;
  engine::LayerMask character = engine::LayerMask::Layers({0, 8, 9});
  engine::Rigidbody* rb = nullptr;
  float numScale = 3;

  // The camera the impact shakes, set by the scene builder in its world; none once that object is gone.
  static inline engine::WorldInstance<engine::GameObject> shakeCamera;

  void Awake() override;
  void FixedUpdate() override;

  bool HasImpacted() const { return impacted_; }

 private:
  void Impact(engine::Vec3 point, engine::Vec3 normal);
  bool impacted_ = false;
};
