#pragma once
// Easing curves: a time fraction in [0, 1] to a progress value (0 at the start, 1 at the end;
// back, elastic and custom curves may leave [0, 1] in between).
#include <cstdint>
#include <vector>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Custom,  // set through SetEase(function) or SetEase(EaseCurve)
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// `param` is the overshoot of the back eases and the amplitude of the elastic ones; `period` is the
// elastic period (0 picks the usual 0.3, 0.45 for in-out). Exactly 0 at t <= 0 and 1 at t >= 1.
float EaseValue(Ease ease, float t, float param = kDefaultOvershoot, float period = 0);

// A keyframed curve (cubic Hermite between keys), the editor's animation curve for eases.
// Outside the first and last key it holds the end values.
class EaseCurve {
 public:
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
  };
  EaseCurve() = default;
  explicit EaseCurve(std::vector<Key> keys);
  static EaseCurve Linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
  static EaseCurve EaseInOut() { return EaseCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

  void AddKey(Key k);
  const std::vector<Key>& Keys() const { return keys_; }
  float Evaluate(float t) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
