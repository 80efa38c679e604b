/*
 * Poses a jointed unit model by laying computed offsets over the rest transforms that Bind
 * captured. LateUpdate picks a clip and a phase from the animator, or from its own clock when
 * there is no animator or SetManual was called; Compute turns them into one Offset per part and
 * Apply writes rest plus offset. Since each pose starts again from the stored rest, offsets do not
 * pile up from frame to frame. Bind has to run before Apply has an effect, as parts that were not
 * found are null and skipped. During a cross-fade two poses are computed and mixed, and the death
 * clip also drives the skin's alpha.
 */
#include "game/art/UnitPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/art/UnitSkin.h"

using engine::Quat;
using engine::Vec3;

namespace {
constexpr int kIdle = engine::AnimatorStringToHash("Idle");
constexpr int kRun = engine::AnimatorStringToHash("Run");
constexpr int kRunning = engine::AnimatorStringToHash("Armature|Running");
constexpr int kAttack = engine::AnimatorStringToHash("Attack");
constexpr int kVictory = engine::AnimatorStringToHash("Victory");
constexpr int kLose = engine::AnimatorStringToHash("Lose");
constexpr int kFalling = engine::AnimatorStringToHash("Falling");
constexpr int kDie = engine::AnimatorStringToHash("Die");

// Indexed by Part, so the order here must match the enum; a name out of place would move the wrong
// limb.
const char* const kNames[UnitPose::kPartCount] = {"Model", "Body", "Head", "ArmL", "ArmR", "Weapon", "LegL", "LegR",
                                                  "Back",  "Wings"};

constexpr float kTau = 6.2831853f;

// Smoothstep: the clamp keeps the result within 0 to 1 and the slope is zero at both ends. For t =
// 0.25 it gives 0.0625 * 2.5 = 0.156.
float Ease(float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3 - 2 * t);
}
// 0 before a, rises to 1 at b.
float Ramp(float x, float a, float b) { return Ease((x - a) / (b - a)); }

// Depth-first search below t, which is not tested itself. A child's whole subtree is searched
// before its next sibling, so with duplicate names the first in that order wins.
engine::Transform* FindDeep(engine::Transform& t, const char* name) {
  for (engine::Transform* c : t.Children()) {
    if (c->gameObject().Name() == name) return c;
    if (auto* f = FindDeep(*c, name)) return f;
  }
  return nullptr;
}
}  // namespace

// A hash that matches none of the known states, zero included, falls through to Idle.
UnitClip UnitPose::ClipOfState(int h) {
  if (h == kRun || h == kRunning) return UnitClip::Run;
  if (h == kAttack) return UnitClip::Attack;
  if (h == kVictory) return UnitClip::Victory;
  if (h == kLose) return UnitClip::Lose;
  if (h == kFalling) return UnitClip::Falling;
  if (h == kDie) return UnitClip::Die;
  (void)kIdle;
  return UnitClip::Idle;
}

// Seconds one cycle takes on the manual clock and in Evaluate. With an animator the phase comes
// from its normalized time instead.
float UnitPose::ClipLength(UnitClip c) {
  switch (c) {
    case UnitClip::Idle: return 1.4f;
    case UnitClip::Run: return 0.5f;
    case UnitClip::Attack: return 0.6f;
    case UnitClip::Victory: return 0.8f;
    case UnitClip::Lose: return 1.8f;
    case UnitClip::Falling: return 0.7f;
    case UnitClip::Die: return 1.0f;
  }
  return 1;
}

// An earlier Bind or SetAnimator is kept: binding again here would take the present transforms as
// the rest pose.
void UnitPose::Awake() {
  if (!bound_) Bind();
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  skin_ = GetComponent<UnitSkin>();
}

void UnitPose::Bind() {
  engine::Transform& root = transform();
  // Model has to be resolved first, because the other parts are searched beneath it. Without a
  // Model they all stay null.
  for (int i = 0; i < kPartCount; ++i) {
    engine::Transform* t = i == Model ? FindDeep(root, kNames[i]) : nullptr;
    if (i != Model && parts_[Model]) t = FindDeep(*parts_[Model], kNames[i]);
    parts_[i] = t;
    if (t) {
      restPos_[i] = t->LocalPosition();
      restRot_[i] = t->LocalRotation();
      restScale_[i] = t->LocalScale();
    }
  }
  bound_ = true;
}

// Nothing in this class clears manual_, so after the first call the animator is no longer read.
void UnitPose::SetManual(UnitClip clip, float phase) {
  manual_ = true;
  // No real alpha equals -1, so the next LateUpdate is sure to write the skin's alpha again for
  // the new clip.
  if (clip != clip_) fadeApplied_ = -1;
  clip_ = clip;
  // The clock runs in seconds: phase 0.5 of Run is stored as 0.25.
  manualTime_ = phase * ClipLength(clip);
}

// The same 0.25 seconds divide hit_ in Compute. A second hit restarts the flinch instead of adding
// to it.
void UnitPose::PlayHit() { hit_ = 0.25f; }

void UnitPose::Evaluate(UnitClip clip, float seconds) {
  Offset pose[kPartCount];
  float len = ClipLength(clip);
  bool loops = clip != UnitClip::Attack && clip != UnitClip::Die;
  // Looping clips wrap and the other two hold their last pose: Idle at 3.5 s is 2.5 cycles, so
  // phase 0.5, while Attack at 0.9 s is 1.5 cycles, so phase 1.
  float phase = loops ? std::fmod(seconds / len, 1.0f) : std::min(seconds / len, 1.0f);
  clip_ = clip;
  Compute(clip, phase, seconds, pose);
  Apply(pose);
}

void UnitPose::LateUpdate() {
  // speed scales the flinch and the clocks kept here, but not the phases read from the animator.
  float dt = engine::Time::Of(*this).DeltaTime() * speed;
  if (hit_ > 0) hit_ = std::max(0.0f, hit_ - dt);
  Offset a[kPartCount], b[kPartCount];
  float blend = 0;
  UnitClip next = clip_;
  float nextPhase = 0;
  float phase;
  if (manual_ || !animator_ || !animator_->controller()) {
    manualTime_ += dt;
    float len = ClipLength(clip_);
    bool loops = clip_ != UnitClip::Attack && clip_ != UnitClip::Die;
    phase = loops ? std::fmod(manualTime_ / len, 1.0f) : std::min(manualTime_ / len, 1.0f);
    curTime_ = manualTime_;
  } else {
    engine::AnimatorPose p = animator_->Pose();
    // This must come before nextHash_ is updated below, as it compares the new state with last
    // frame's fade target. If a fade to Attack had run 0.1 s, Attack goes on from 0.1 as the
    // current state.
    if (p.stateHash != curHash_) {
      // The state we were fading to became current: keep its clock.
      curTime_ = p.stateHash == nextHash_ ? nextTime_ : 0;
      curHash_ = p.stateHash;
    }
    if (p.nextStateHash != nextHash_) {
      nextHash_ = p.nextStateHash;
      nextTime_ = 0;
    }
    curTime_ += dt;
    // A zero hash means no fade is running, so blend stays 0 and the second pose is skipped.
    if (nextHash_) nextTime_ += dt;
    clip_ = ClipOfState(p.stateHash);
    phase = p.normalizedTime;
    if (nextHash_) {
      next = ClipOfState(p.nextStateHash);
      nextPhase = p.nextNormalizedTime;
      blend = p.blend;
    }
  }
  Compute(clip_, phase, curTime_, a);
  // blend is the weight of the next pose: at 0.25 the result is three quarters current clip.
  // Angles are mixed per Euler component before they become a rotation.
  if (blend > 0) {
    Compute(next, nextPhase, nextTime_, b);
    for (int i = 0; i < kPartCount; ++i) {
      a[i].pos = Vec3::Lerp(a[i].pos, b[i].pos, blend);
      a[i].euler = Vec3::Lerp(a[i].euler, b[i].euler, blend);
      a[i].scale = Vec3::Lerp(a[i].scale, b[i].scale, blend);
    }
  }
  Apply(a);

  // Fade a dead body out after it has lain a while; come back fully when it leaves the death state.
  if (skin_ && fadeWhenDead) {
    float alpha = 1;
    // With the default delay of 1.4 and fade time of 0.8, a body dead for 1.8 s is halfway down
    // the ramp and has alpha 0.5. Once a fade to another state is half done, alpha goes back to 1.
    if (clip_ == UnitClip::Die && blend < 0.5f) alpha = 1 - Ramp(curTime_, deadFadeDelay, deadFadeDelay + deadFadeTime);
    // SetAlpha rewrites the unit's materials, so it is called only when the value changes.
    if (alpha != fadeApplied_) {
      skin_->SetAlpha(alpha);
      fadeApplied_ = alpha;
    }
  }
}

// p is the phase within the clip and t the seconds spent in it. The cyclic clips and Attack follow
// p, while Die and the wings follow t. Parts a clip does not mention keep the neutral Offset and
// so stay at rest.
void UnitPose::Compute(UnitClip clip, float p, float t, Offset* o) const {
  for (int i = 0; i < kPartCount; ++i) o[i] = Offset{};
  const bool slime = style == UnitPoseStyle::Slime;
  switch (clip) {
    case UnitClip::Idle: {
      float s = std::sin(p * kTau);
      o[Body].scale = {1 - 0.012f * s, 1 + 0.03f * s, 1 - 0.012f * s};
      if (slime) o[Body].scale = {1 - 0.05f * s, 1 + 0.07f * s, 1 - 0.05f * s};
      o[Head].pos = {0, 0.012f * s, 0};
      // At half frequency the sine goes 0, 1, 0 over one cycle, so the head leans to one side and
      // is back at zero where the loop joins.
      o[Head].euler = {2 * s, 0, 3 * std::sin(p * kTau * 0.5f)};
      o[ArmL].euler = {3 * s, 0, -4 - 3 * s};
      o[ArmR].euler = {3 * s, 0, 4 + 3 * s};
      o[Back].euler = {2 + 3 * s, 0, 0};
      break;
    }
    case UnitClip::Run: {
      float s = std::sin(p * kTau), c = std::cos(p * kTau);
      // The absolute cosine gives two bobs a cycle, highest at phases 0 and 0.5, when the legs
      // pass each other. At phase 0.25 the legs are 38 degrees apart from rest in opposite
      // directions and the bob is zero.
      o[Model].pos = {0, 0.06f * std::fabs(c), 0};
      o[Body].euler = {10, 4 * s, 0};
      o[LegL].euler = {-38 * s, 0, 0};
      o[LegR].euler = {38 * s, 0, 0};
      o[ArmL].euler = {40 * s, 0, -8};
      o[ArmR].euler = {-40 * s, 0, 8};
      o[Head].euler = {-6, -3 * s, 0};
      o[Back].euler = {28 + 8 * c, 0, 0};
      if (slime) {
        o[Body].scale = {1 + 0.08f * c, 1 - 0.1f * c, 1 + 0.08f * c};
        o[Model].pos = {0, 0.1f * std::fabs(c), 0};
      }
      break;
    }
    case UnitClip::Attack: {
      // Wind-up to 0.4, strike at the hit moment (0.5), recover after 0.6.
      float wind = Ramp(p, 0.0f, 0.4f) * (1 - Ramp(p, 0.4f, 0.5f));
      // wind falls over the same span, 0.4 to 0.5, in which strike rises, so the arm crosses
      // without a jump. Melee ArmR pitch is -155 at 0.4, -85 at 0.45 and -15 at 0.5.
      float strike = Ramp(p, 0.4f, 0.5f) * (1 - Ramp(p, 0.6f, 1.0f));
      // A short recoil pulse: it peaks at 0.52 and is gone by 0.75.
      float kick = Ramp(p, 0.48f, 0.52f) * (1 - Ramp(p, 0.52f, 0.75f));
      switch (style) {
        case UnitPoseStyle::Melee:
        case UnitPoseStyle::Brute:
          o[ArmR].euler = {-155 * wind - 15 * strike, -10 * wind, 15 * wind};
          o[Weapon].euler = {-30 * wind + 25 * strike, 0, 0};
          o[ArmL].euler = {-35 * (wind + strike), 0, -10};
          o[Body].euler = {-8 * wind + 16 * strike, -22 * wind + 18 * strike, 0};
          o[Model].pos = {0, 0, 0.12f * strike};
          o[Head].euler = {-6 * wind + 6 * strike, 0, 0};
          // Brute keeps the Melee body, head, right arm and weapon, and replaces only the left arm
          // and the model offset.
          if (style == UnitPoseStyle::Brute) {
            o[ArmL].euler = {-150 * wind - 15 * strike, 10 * wind, -15 * wind};
            o[Model].pos = {0, 0.12f * wind, 0.1f * strike};
          }
          break;
        case UnitPoseStyle::Shooter: {
          float aim = Ramp(p, 0.0f, 0.3f) * (1 - Ramp(p, 0.7f, 1.0f));
          o[ArmR].euler = {-80 * aim - 25 * kick, 0, 0};
          o[ArmL].euler = {-60 * aim, 0, 15 * aim};
          o[Weapon].euler = {-10 * kick, 0, 0};
          o[Body].euler = {-9 * kick, -8 * aim, 0};
          o[Model].pos = {0, 0, -0.06f * kick};
          break;
        }
        case UnitPoseStyle::Archer: {
          float aim = Ramp(p, 0.0f, 0.3f) * (1 - Ramp(p, 0.75f, 1.0f));
          // The draw lets go between 0.48 and 0.52, the span in which kick rises, so release and
          // recoil coincide.
          float draw = Ramp(p, 0.1f, 0.48f) * (1 - Ramp(p, 0.48f, 0.52f));
          o[ArmL].euler = {-85 * aim, 0, 0};
          o[ArmR].euler = {-80 * aim + 20 * draw, -25 * draw, 0};
          o[Weapon].euler = {0, 0, 0};
          o[Body].euler = {-6 * kick, -15 * aim, 0};
          o[Model].pos = {0, 0, -0.04f * kick};
          break;
        }
        case UnitPoseStyle::Slime: {
          float squash = Ramp(p, 0.0f, 0.4f) * (1 - Ramp(p, 0.4f, 0.5f));
          float stretch = strike;
          o[Body].scale = {1 + 0.18f * squash - 0.08f * stretch, 1 - 0.2f * squash + 0.15f * stretch,
                           1 + 0.18f * squash - 0.08f * stretch};
          o[ArmR].euler = {-120 * (wind + strike), 0, 10};
          o[Weapon].euler = {-20 * kick, 0, 0};
          o[Model].pos = {0, 0.1f * stretch, 0};
          break;
        }
      }
      break;
    }
    case UnitClip::Victory: {
      float h = std::sin(p * kTau * 0.5f);  // one hop a cycle
      o[Model].pos = {0, 0.32f * h, 0};
      // The landing squash sits at the start of the cycle because the hop before it ended there;
      // it is gone by phase 0.12.
      float land = 1 - Ramp(p, 0.0f, 0.12f);
      o[Body].scale = {1 + 0.08f * land, 1 - 0.1f * land, 1 + 0.08f * land};
      float wave = std::sin(p * kTau * 2);
      o[ArmL].euler = {-160, 0, -20 - 10 * wave};
      o[ArmR].euler = {-160, 0, 20 + 10 * wave};
      o[LegL].euler = {-15 * h, 0, 0};
      o[LegR].euler = {-15 * h, 0, 0};
      o[Head].euler = {-10 * h, 0, 0};
      o[Back].euler = {20 * h, 0, 0};
      break;
    }
    case UnitClip::Lose: {
      float s = std::sin(p * kTau);
      o[Body].euler = {18, 0, 3 * s};
      o[Head].euler = {24, 0, 5 * s};
      o[ArmL].euler = {8, 0, 4};
      o[ArmR].euler = {8, 0, -4};
      o[Model].pos = {0, -0.02f, 0};
      break;
    }
    case UnitClip::Falling: {
      float s = std::sin(p * kTau), f = std::sin(p * kTau * 2);
      o[LegL].euler = {-30 * s, 0, -6};
      o[LegR].euler = {30 * s, 0, 6};
      o[ArmL].euler = {-150 + 15 * f, 0, -25};
      o[ArmR].euler = {-150 - 15 * f, 0, 25};
      o[Body].euler = {-6, 0, 6 * s};
      o[Head].euler = {-8, 0, -5 * s};
      o[Back].euler = {-10, 0, 0};
      break;
    }
    case UnitClip::Die: {
      // Timed in seconds rather than phase, so the fall takes 0.4 s whatever length the animator's
      // state has.
      float fall = Ramp(t, 0.0f, 0.4f);
      // One half sine between 0.4 and 0.6 s, highest (0.06) at 0.5 s. The clamp holds it at zero
      // before and after.
      float bounce = std::sin(std::min(1.0f, std::max(0.0f, (t - 0.4f) / 0.2f)) * engine::kPi) * 0.06f;
      o[Model].euler = {-82 * fall, 0, 8 * fall};
      o[Model].pos = {0, 0.08f * fall + bounce, -0.1f * fall};
      // A slime does not topple: the model offset is cleared and the body flattens to 0.4 of its
      // height and 1.35 of its width.
      if (slime) {
        o[Model].euler = {};
        o[Model].pos = {};
        o[Body].scale = {1 + 0.35f * fall, 1 - 0.6f * fall, 1 + 0.35f * fall};
      }
      o[ArmL].euler = {-60 * fall, 0, -50 * fall};
      o[ArmR].euler = {-60 * fall, 0, 50 * fall};
      o[Head].euler = {-20 * fall, 0, 0};
      o[LegL].euler = {-20 * fall, 0, 0};
      // Sinks a little while fading.
      float sink = Ramp(t, deadFadeDelay, deadFadeDelay + deadFadeTime);
      // Subtracted after the slime branch has cleared the position, so slimes sink too.
      o[Model].pos.y -= 0.25f * sink;
      (void)p;
      break;
    }
  }
  // Wings beat in every clip; faster when moving.
  float beat = clip == UnitClip::Run || clip == UnitClip::Victory || clip == UnitClip::Falling ? 3.0f : 1.2f;
  // Driven by seconds, so a clip's loop point does not restart the beat.
  float w = std::sin(t * kTau * beat);
  o[Wings].scale = {1 + 0.18f * w, 1 + 0.04f * w, 1};
  o[Wings].euler = {4 * w, 0, 0};
  // The flinch is added on top of the finished clip pose, so this has to follow the switch, whose
  // assignments would overwrite it.
  if (hit_ > 0 && clip != UnitClip::Die) {
    // Zero at both ends of the flinch and 1 at its middle, when hit_ is 0.125.
    float k = std::sin(hit_ / 0.25f * engine::kPi);
    o[Body].euler.x -= 14 * k;
    o[Head].euler.x -= 12 * k;
    o[Body].scale = Vec3::Scale(o[Body].scale, {1 + 0.07f * k, 1 - 0.08f * k, 1 + 0.07f * k});
    o[Model].pos.z -= 0.05f * k;
  }
}

void UnitPose::Apply(const Offset* o) {
  for (int i = 0; i < kPartCount; ++i) {
    engine::Transform* t = parts_[i];
    if (!t) continue;
    // The rest rotation is on the left, so the offset angles turn the part in its own rest
    // orientation.
    t->SetLocalPositionAndRotation(restPos_[i] + o[i].pos, restRot_[i] * Quat::Euler(o[i].euler));
    t->SetLocalScale(Vec3::Scale(restScale_[i], o[i].scale));
  }
}
