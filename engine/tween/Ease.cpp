/*
 * Maps a time fraction to progress, either by closed formulas chosen by the ease or by
 * interpolating a sorted list of keys. EaseValue handles the ends first and shares the bounce and
 * elastic helpers between the in, out and in-out forms. EaseCurve depends on its keys staying in
 * time order, which both the constructor and AddKey maintain for the binary search in Evaluate.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas with the same steepness that meet at height 1. Since n is d squared, the first
// reaches 1 at t = 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 before returning to 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool out) {
  // Amplitudes below 1 cannot reach the curve's ends; clamp them as the usual formulation does.
  float a = std::max(amplitude, 1.0f);
  // The phase shift makes the sine equal -1/a at the anchored end, so the out form starts at
  // exactly a * (-1/a) + 1 = 0 and the in form finishes at 1.
  float s = period / kTwoPi * std::asin(1.0f / a);
  if (out) return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period));
}

}  // namespace

float EaseValue(Ease ease, float t, float param, float period) {
  // The ends are pinned here because some formulas miss them: InExpo would give about 0.001 at 0.
  // It also keeps the square roots of the circular eases from going negative.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: case Ease::Custom: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
    case Ease::InOutCubic: { if (t < 0.5f) return 4 * t * t * t; float u = 1 - t; return 1 - 4 * u * u * u; }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = 1 - t; return 1 - u * u * u * u; }
    case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; float u = 1 - t; return 1 - 8 * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = 1 - t; return 1 - u * u * u * u * u; }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 1 - t;
      return 1 - 16 * u * u * u * u * u;
    }
    case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      { float u = 2 * t - 2; return 0.5f * (std::sqrt(1 - u * u) + 1); }
    case Ease::InBack: return t * t * ((param + 1) * t - param);
    case Ease::OutBack: { float u = t - 1; return u * u * ((param + 1) * u + param) + 1; }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is enlarged to compensate: 1.70158
      // becomes about 2.595.
      float s = param * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      // Shifts the second half to -1..0, where the out form of the curve ends at 1.
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InElastic: return Elastic(t, param, period > 0 ? period : 0.3f, false);
    case Ease::OutElastic: return Elastic(t, param, period > 0 ? period : 0.3f, true);
    case Ease::InOutElastic: {
      float p = period > 0 ? period : 0.45f;
      // Each half runs a full elastic curve at double speed and half height, and both give about
      // 0.5 at the middle.
      return t < 0.5f ? 0.5f * Elastic(2 * t, param, p, false) : 0.5f * Elastic(2 * t - 1, param, p, true) + 0.5f;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  return t;
}

// The stable sort keeps keys of equal time in the order given, so such a pair forms a step from
// the first value to the second.
EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void EaseCurve::AddKey(Key k) {
  // Inserting after keys of equal time matches the order the constructor would give.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), k.time, [](float t, const Key& e) { return t < e.time; });
  keys_.insert(it, k);
}

float EaseCurve::Evaluate(float t) const {
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The two checks above leave t strictly inside the range, so a later key exists and has a
  // predecessor.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& e) { return v < e.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Tangents are slopes per unit of time, hence the factor dt. With EaseInOut at t = 0.25 only h01
  // counts, giving 0.15625.
  float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
