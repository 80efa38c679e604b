#pragma once
// Puts one unit of the catalogue into the cage it belongs to, as a run-phase unit.
#include <string>

#include "engine/core/Component.h"

class ZuboGate;

class SpawnCharacterInGate : public engine::Component {
 public:
  // Road units stand a little larger than on the board, to read at the run camera's distance.
  static constexpr float kRunScale = 1.5f;
  // Their body on the road: slimmer than the board's touch target (world radius).
  static constexpr float kRunRadius = 0.6f;

  std::string heroList = "Hero_M_Lv1";
  ZuboGate* zuboGate = nullptr;
  engine::GameObject* spawned = nullptr;

  void Start() override;
};
