#pragma once
// The pooled floating text over a monster that was hit: the coins that hit earned, rising and fading.
#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {
class WorldText;
class Camera;
}  // namespace engine

class AddMoneyTxt : public engine::Component {
 public:
  engine::WorldText* moneyTxt = nullptr;
  float spread = 1;
  float spreadX = 1;
  engine::Camera* cam = nullptr;

  // `level` is not used.
  void SetUpAndFly(engine::Vec3 pos, double numCoin, int level);
  float Opacity() const { return opacity_; }
  void SetOpacity(float a);

  void Start() override;
  void LateUpdate() override;

 private:
  float opacity_ = 1;
  float size_ = 0.9f;
  engine::Rng looks_{0xC01A};  // looks never draw from the rules' generator
};
