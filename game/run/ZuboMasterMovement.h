#pragma once
// Steering of the master: while exactly one finger holds the on-screen joystick, the drag distance
// from where the drag began moves the master sideways on the road, within ±maxHorizonOffset. The first
// such drag, or a tap on the joystick's area, starts the run. A reversed drag re-anchors, so the master
// answers the new direction at once. Drags are measured in pixels of a phone's portrait screen, 1080
// wide, so the same share of the screen steers alike in a window of any size.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/WorldEvent.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class SplineFollower;
namespace ui {
class Joystick;
}
}  // namespace engine
class ZuboMasterAnimation;

class ZuboMasterMovement : public engine::Component {
 public:
  static inline engine::WorldEvent<> OnStartRun{engine::Event<>::WithNoOp{}};

  bool started = false;
  float horizontalSpeed = 6;
  float maxHorizonOffset = 5;
  float maxHorizonRotationOffset = 30;
  engine::ui::Joystick* joystick = nullptr;
  engine::SplineFollower* splineFollower = nullptr;
  engine::Transform* visualHolder = nullptr;
  engine::Vec3 director;
  engine::Vec2 velocity;
  engine::Vec3 vel;
  ZuboMasterAnimation* zuboMasterAnimation = nullptr;
  float curX = 0;
  float smoothSpeed = 0.1f;
  bool shouldRotate = false;
  float horizontalJoystick = 0;
  int horizonDelta = 0;
  std::optional<engine::Touch> initialTouch;
  float lastDir = 0;
  engine::Touch lastTouch;
  float horizontal = 0;  // in pixels of the reference screen
  float currentX = 0;
  float touchSpeed = 4.5f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The run's start: both followers move, the avatar runs, OnStartRun.
  void StartRun();
  // One frame of steering toward a road offset (the drag's target, or the pilot's).
  void SteerTowards(float targetOffset);
  // World units of offset per pixel of drag on the reference screen at the profile's sensitivity.
  static float UnitsPerPixel(float sensitivity) { return 0.03f - 0.015f * (1 - sensitivity); }
  static constexpr float kReferenceWidth = 1080;
  // Reference-screen pixels in one pixel of this world's screen.
  float ReferencePixelsPerPixel() const;
  float Offset() const;

 private:
  float Sensitivity() const;
  engine::Subscriptions subs_;
};
