/*
 * Builds tweens that read and write one Transform. The plain shortcuts hand a getter, a setter, an
 * end value and a duration to Tween::To or ToRotation, and Own then binds the result to the
 * transform's GameObject. Shakes instead create a ShakePayload, which draws its swings when built,
 * records the rest pose on Startup and adds an offset to it on each Apply. The lambdas hold the
 * Transform by reference, so the link set in Own is what keeps them from running on a destroyed
 * object.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

Tweener Own(Tweener t, Transform& tr) {
  GameObject* go = &tr.gameObject();
  return t.SetTarget(go).SetLink(go);
}

// Holds offsets at equally spaced moments, joined by straight lines. The first and last stay zero,
// so the motion leaves the rest pose and returns to it without a jump.
class ShakePayload final : public detail::Payload {
 public:
  ShakePayload(Transform* t, bool rotation, float duration, Vec3 strength, int vibrato, float randomness,
               bool fadeOut, uint64_t seed)
      : t_(t), rotation_(rotation) {
    Rng rng(seed);
    // Vibrato 10 over 0.5 seconds gives 5 segments. The minimum of 2 leaves at least one swing
    // between the two zero ends.
    int n = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    points_.assign(static_cast<size_t>(n) + 1, Vec3{});
    Vec3 dir;
    // Draws again until the point lies inside the unit sphere, which favours no direction, and is
    // long enough to be normalised.
    do {
      dir = {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    } while (dir.SqrLength() < 1e-4f || dir.SqrLength() > 1);
    dir = dir.Normalized();
    for (int k = 1; k < n; ++k) {
      if (k > 1) {
        Vec3 axis{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        float angle = rng.Range(-randomness, randomness);
        // Each swing goes back against the last one, turned about a random axis; Up replaces an
        // axis too short to give a direction.
        dir = (Quat::AngleAxis(angle, axis.SqrLength() > 1e-6f ? axis : Vec3::Up()) * -dir).Normalized();
      }
      // With n = 5 the four swings have 0.8, 0.6, 0.4 and 0.2 of the strength.
      float decay = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
      points_[static_cast<size_t>(k)] = Vec3::Scale(dir * decay, strength);
    }
  }
  // Called on the first step after the delay, so the rest pose is the one the object has then, not
  // the one at creation.
  void Startup(bool) override {
    pos_ = t_->LocalPosition();
    rot_ = t_->LocalRotation();
  }
  void Apply(float e, int) override {
    Vec3 off;
    if (e > 0 && e < 1) {
      float f = e * static_cast<float>(points_.size() - 1);
      // Keeps k + 1 inside the array if rounding carries f up to the last point.
      size_t k = std::min(static_cast<size_t>(f), points_.size() - 2);
      off = Vec3::Lerp(points_[k], points_[k + 1], f - static_cast<float>(k));
    }
    // At both ends the stored pose is written back as it was, so no rounding residue is left
    // behind.
    if (rotation_) t_->SetLocalRotation(e > 0 && e < 1 ? rot_ * Quat::Euler(off) : rot_);
    else t_->SetLocalPosition(e > 0 && e < 1 ? pos_ + off : pos_);
  }

 private:
  Transform* t_;
  bool rotation_;
  std::vector<Vec3> points_;
  Vec3 pos_;
  Quat rot_;
};

Tweener Shake(Transform& t, bool rotation, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  uint64_t seed = Random::Of(t.gameObject()).Looks().NextU32();
  Tweener tw(detail::Create<ShakePayload>(t, duration, &t, rotation, duration, strength, vibrato, randomness, fadeOut, seed));
  // Keeps the swings evenly spaced in time; the world's default ease would otherwise apply and
  // stretch some of them.
  tw.SetEase(Ease::Linear);
  return Own(tw, t);
}

}  // namespace

Tweener DOMove(Transform& t, Vec3 to, float d) {
  return Own(Tween::To(t, [&t] { return t.Position(); }, [&t](Vec3 v) { t.SetPosition(v); }, to, d), t);
}
Tweener DOMoveX(Transform& t, float x, float d) {
  // Reads the position again at each step and replaces one axis, so tweens on the other axes can
  // run at the same time.
  return Own(Tween::To(t, [&t] { return t.Position().x; }, [&t](float v) { Vec3 p = t.Position(); p.x = v; t.SetPosition(p); }, x, d), t);
}
Tweener DOMoveY(Transform& t, float y, float d) {
  return Own(Tween::To(t, [&t] { return t.Position().y; }, [&t](float v) { Vec3 p = t.Position(); p.y = v; t.SetPosition(p); }, y, d), t);
}
Tweener DOMoveZ(Transform& t, float z, float d) {
  return Own(Tween::To(t, [&t] { return t.Position().z; }, [&t](float v) { Vec3 p = t.Position(); p.z = v; t.SetPosition(p); }, z, d), t);
}
Tweener DOLocalMove(Transform& t, Vec3 to, float d) {
  return Own(Tween::To(t, [&t] { return t.LocalPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, to, d), t);
}
Tweener DOLocalMoveX(Transform& t, float x, float d) {
  return Own(Tween::To(t, [&t] { return t.LocalPosition().x; },
                       [&t](float v) { Vec3 p = t.LocalPosition(); p.x = v; t.SetLocalPosition(p); }, x, d), t);
}
Tweener DOLocalMoveY(Transform& t, float y, float d) {
  return Own(Tween::To(t, [&t] { return t.LocalPosition().y; },
                       [&t](float v) { Vec3 p = t.LocalPosition(); p.y = v; t.SetLocalPosition(p); }, y, d), t);
}
Tweener DOLocalMoveZ(Transform& t, float z, float d) {
  return Own(Tween::To(t, [&t] { return t.LocalPosition().z; },
                       [&t](float v) { Vec3 p = t.LocalPosition(); p.z = v; t.SetLocalPosition(p); }, z, d), t);
}

Tweener DORotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  return Own(Tween::ToRotation(t, [&t] { return t.Rotation(); }, [&t](Quat q) { t.SetRotation(q); }, euler, d, mode), t);
}
Tweener DOLocalRotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  return Own(Tween::ToRotation(t, [&t] { return t.LocalRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }, euler, d, mode), t);
}
Tweener DORotateQuaternion(Transform& t, Quat to, float d) {
  return Own(Tween::To(t, [&t] { return t.Rotation(); }, [&t](Quat q) { t.SetRotation(q); }, to, d), t);
}
Tweener DOLocalRotateQuaternion(Transform& t, Quat to, float d) {
  return Own(Tween::To(t, [&t] { return t.LocalRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }, to, d), t);
}
Tweener DOLookAt(Transform& t, Vec3 worldTarget, float d, Vec3 up) {
  Vec3 dir = worldTarget - t.Position();
  // The direction is measured once, at the call, so a target that moves later is not followed. A
  // target at the transform's own position gives no direction, and the current rotation is kept.
  Quat to = dir.SqrLength() > 1e-12f ? Quat::LookRotation(dir, up) : t.Rotation();
  return DORotateQuaternion(t, to, d);
}

Tweener DOScale(Transform& t, Vec3 to, float d) {
  return Own(Tween::To(t, [&t] { return t.LocalScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, to, d), t);
}
Tweener DOScale(Transform& t, float to, float d) { return DOScale(t, Vec3{to, to, to}, d); }

Tweener DOShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, false, d, strength, vibrato, randomness, fadeOut);
}
Tweener DOShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, false, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tweener DOShakeRotation(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, true, d, strength, vibrato, randomness, fadeOut);
}
Tweener DOShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, true, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// Matches by the GameObject as target: a shortcut tween given another target with SetTarget
// afterwards is not found here.
int DOKill(Transform& t, bool complete) { return Tween::Kill(&t.gameObject(), complete); }
int DOComplete(Transform& t) { return Tween::Complete(&t.gameObject()); }

}  // namespace engine
