#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class WorldText;
}

// Floating damage / coin text: pops in, rises and fades, then ends (EffectLifetime does the end).
class FloatingTextFx : public engine::Component {
 public:
  float rise = 2.2f;      // units per second
  float lifetime = 0.9f;
  float size = 1.1f;
  void SetUp(const std::string& text, engine::Color color);
  void OnEnable() override;
  void Update() override;
  engine::WorldText* text = nullptr;

 private:
  engine::Color color_ = {1, 0.89f, 0.23f, 1};
  engine::Vec3 startOffset_;
  float t_ = 0;
};
