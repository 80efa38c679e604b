#pragma once
// The gift box drifting across the board scene from level index 2 on; a tap opens the bonus pack with
// 8 x the warrior price. It goes when a game starts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class WorldText;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

class GiftBox : public engine::Component {
 public:
  engine::Camera* cam = nullptr;
  engine::Vec3 leftPos{-9, 7, 9};
  engine::Vec3 rightPos{9, 7, 9};
  engine::GameObject* hand = nullptr;
  // The amount label on the box.
  engine::WorldText* rewardTxt = nullptr;
  // Taps within this many pixels of the box's centre open the pack.
  float tapRadius = 110;
  double reward = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void Init();
  void Tap();
  // 1.1^(index - 1) x 12000 x ceil(index / 5), in single precision.
  static float LevelReward(int gameIndex);

 private:
  void SetLabel(double value);
  engine::Subscriptions subs_;
};
