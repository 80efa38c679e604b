#pragma once
// Poses a procedural unit model from its Animator every frame (after the animators tick): idle
// breathing, run with leg and arm swing, attack wind-up and swing or shot recoil, the held-up
// wriggle while dragged, death slump then fade, victory jumps and the lost slump. Hits add a short
// flinch (PlayHit). Cross-fades blend the two poses by the animator's fade weight.
// Without an Animator, SetManual picks the clip (previews, the gallery). No allocation per frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class UnitSkin;

enum class UnitClip : uint8_t { Idle, Run, Attack, Victory, Lose, Falling, Die };

// How the attack reads: a swing, a two-handed shot, a bow draw, a slime squash.
enum class UnitPoseStyle : uint8_t { Melee, Shooter, Archer, Slime, Brute };

class UnitPose : public engine::Component {
 public:
  enum Part { Model, Body, Head, ArmL, ArmR, Weapon, LegL, LegR, Back, Wings, kPartCount };

  UnitPoseStyle style = UnitPoseStyle::Melee;
  bool fadeWhenDead = true;
  float deadFadeDelay = 1.4f;  // seconds lying before the body fades
  float deadFadeTime = 0.8f;
  float speed = 1.0f;

  // Finds the named parts under "Model" and remembers their rest pose. Build calls it; call it again
  // if parts are added later.
  void Bind();
  void SetAnimator(engine::Animator* a) { animator_ = a; }
  void SetManual(UnitClip clip, float phase = 0);
  void PlayHit();

  UnitClip CurrentClip() const { return clip_; }
  bool HasPart(Part p) const { return parts_[p] != nullptr; }

  static UnitClip ClipOfState(int stateHash);

  void Awake() override;
  void LateUpdate() override;
  // Poses for an explicit time (tests, previews): clip and seconds in it.
  void Evaluate(UnitClip clip, float seconds);

 private:
  struct Offset {
    engine::Vec3 pos;
    engine::Vec3 euler;
    engine::Vec3 scale{1, 1, 1};
  };
  void Compute(UnitClip clip, float phase, float seconds, Offset* out) const;
  void Apply(const Offset* pose);
  static float ClipLength(UnitClip c);

  engine::Transform* parts_[kPartCount] = {};
  engine::Vec3 restPos_[kPartCount];
  engine::Quat restRot_[kPartCount];
  engine::Vec3 restScale_[kPartCount];
  engine::Animator* animator_ = nullptr;
  UnitSkin* skin_ = nullptr;
  bool manual_ = false;
  UnitClip clip_ = UnitClip::Idle;
  int curHash_ = 0, nextHash_ = 0;
  float curTime_ = 0, nextTime_ = 0, manualTime_ = 0;
  float hit_ = 0;  // flinch time left
  float fadeApplied_ = 1;
  bool bound_ = false;
};
