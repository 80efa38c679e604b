#pragma once
// Flips an image through a sheet of frames, `frameDelay` seconds each, round and round.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

class UISpriteAnimSheet : public engine::Component {
 public:
  std::vector<engine::ui::Sprite> spriteSheet;
  float frameDelay = 0.1f;
  engine::ui::Image* image = nullptr;
  engine::RoutineHandle animRoutine;

  void Start() override;
  bool Running() const { return running_; }

 private:
  engine::Routine Anim();
  bool running_ = false;
};
