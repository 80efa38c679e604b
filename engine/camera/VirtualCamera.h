#pragma once
// A virtual camera: where the real camera should be. It follows a target at an offset and aims at a
// look-at target, both with damping, and adds noise scaled by an amplitude gain (shakes). The
// CameraBrain on the real camera shows the live virtual camera with the highest priority.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Per-axis sine mixes; amplitudes are for a gain of 1.
struct NoiseProfile {
  Vec3 positionAmplitude{0.04f, 0.04f, 0.02f};  // world units
  Vec3 rotationAmplitude{0.35f, 0.35f, 0.5f};   // degrees (pitch, yaw, roll)
  float frequency = 9.0f;                       // cycles a second at a frequency gain of 1
  static NoiseProfile Shake6D() { return {}; }
  static NoiseProfile Handheld() { return {{0.01f, 0.01f, 0.0f}, {0.3f, 0.3f, 0.1f}, 0.6f}; }
};

struct CameraNoise {
  bool enabled = true;
  float amplitudeGain = 0;
  float frequencyGain = 1;
  NoiseProfile profile;
};

struct CameraLens {
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
};

// The pose a virtual camera asks for, or a mix of two during a blend.
struct CameraState {
  Vec3 position;
  Quat rotation;
  CameraLens lens;
  Vec3 noisePosition;  // camera-local offset
  Quat noiseRotation;
  Vec3 FinalPosition() const { return position + rotation * noisePosition; }
  Quat FinalRotation() const { return (rotation * noiseRotation).Normalized(); }
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

enum class FollowBinding {
  World,         // the offset is in world axes
  LockToTarget,  // the offset turns with the target
};

class VirtualCamera : public Component {
 public:
  int priority = 10;
  CameraLens lens;
  Vec3 followOffset{0, 6, -10};
  FollowBinding binding = FollowBinding::World;
  Vec3 followDamping{1, 1, 1};  // seconds to (nearly) catch up, per axis; 0 = rigid
  Vec3 lookAtOffset;            // added to the look-at target's position
  float lookAtDamping = 0.5f;   // seconds; 0 = aim at once
  CameraNoise noise;

  Transform* Follow() const;
  void SetFollow(Transform* t);
  Transform* LookAt() const;
  void SetLookAt(Transform* t);
  // The noise settings (the shake entry point: set amplitudeGain, tween it back to 0).
  CameraNoise* Noise() { return noise.enabled ? &noise : nullptr; }

  const CameraState& State() const { return state_; }
  // Advances damping and noise by dt and moves this object to the new pose. With dt < 0 it snaps.
  void UpdateState(float dt);
  // Forget the damped pose, so the next update snaps to the targets.
  void InvalidateState() { stateValid_ = false; }
  bool IsLive() const;
  uint64_t ActivationOrder() const { return activation_; }

  void OnEnable() override;
  void OnDisable() override;
  // The world's enabled virtual cameras.
  static const std::vector<VirtualCamera*>& All(const World& world);

 private:
  Ref<GameObject> follow_, lookAt_;
  CameraState state_;
  bool stateValid_ = false;
  float noiseTime_ = 0;
  uint64_t activation_ = 0;
};

}  // namespace engine
