#pragma once
// The game-speed button: 1.1 at every level start, then each press cycles 1.2, 1.5, 1.0.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldInstance.h"

namespace engine::ui {
class Text;
}

class TimeController : public engine::Component {
 public:
  static inline engine::WorldInstance<TimeController> Instance;
  engine::ui::Text* speedScaleTxt = nullptr;
  std::vector<float> scaleArr = {1.0f, 1.2f, 1.5f};
  int currentId = 0;

  float CurrentSpeedScale() const;
  void SetCurrentSpeedScale(float v);
  void OnClickBtn();
  // The game's speed again after a pause.
  void Resume();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
};
