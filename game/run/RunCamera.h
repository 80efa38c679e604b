#pragma once
// The run camera: while on, places its object (the rig's run virtual camera) behind and above its target,
// the camera follower on the road. Without a virtual camera on its object it moves the main camera
// itself, with its own shake, and hands it back to the board's view when switched off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <vector>

namespace engine {
class Camera;
class SplineFollower;
}  // namespace engine

class RunCamera : public engine::Component {
 public:
  // A unit's extent about its position: how low, how high and how wide its models (and level badge) reach.
  struct PetBox {
    engine::Vec3 at;
    float low = 0, high = 0, bodyHigh = 0, radius = 0;
  };
  engine::Transform* target = nullptr;
  // The runner whose sideways offset the camera partly follows.
  engine::SplineFollower* runner = nullptr;
  float lateralFollow = 0.55f;
  engine::Camera* camera = nullptr;  // the main camera when null
  // A virtual camera leads while the run lasts, then steps back behind the board's.
  static constexpr int kRunPriority = 20;
  int restPriority = 5;
  float back = 17.0f;
  float height = 12.5f;
  float lookAhead = 6.0f;  // near enough that the pets trailing behind stay in view
  float returnTime = 0.9f;
  // Share of the screen's height at the bottom kept clear of pets: the banner ad's strip and a margin.
  // The camera draws back (up to maxPullBack world units) as far as the pets need to show whole: above
  // that strip, inside the sides, and none taller on the screen than petToMaster times the master (the
  // nearer a pet, the larger it shows).
  float bottomClear = 0.12f;
  float sideClear = 0.03f;
  float petToMaster = 1.5f;
  float maxPullBack = 14.0f;
  // Noise amplitude of the shake, world units.
  float amplitude = 0;

  void Shake(float amplitudeFrom, float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::Camera* Cam() const;
  float FieldOfView() const;
  void MeasurePets();
  // True when every pet shows whole for the camera at `pos` looking at `focus` (see bottomClear).
  bool PetsClear(engine::Vec3 pos, engine::Vec3 focus) const;
  std::vector<PetBox> petBoxes_;
  PetBox masterBox_;
  float pullBack_ = 0;
  engine::Transform* Moved() const;
  engine::Vec3 boardPos_;
  engine::Quat boardRot_;
  bool haveBoardPose_ = false;
  engine::Rng noise_{17};  // looks draw apart from the rules
};
