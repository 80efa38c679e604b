#pragma once
// A bouncing arrow with a ring on the ground: "drop here". Also used as the merge marker
// (zone light) under units that can merge, with `bounce` off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DropMarker : public engine::Component {
 public:
  bool bounce = true;
  float speed = 3.0f;

  void Awake() override;
  void Update() override;

  // Arrow + ring in `color` on `go`; `arrow` false makes a ground ring only.
  static DropMarker* Build(engine::GameObject& go, engine::Color color, bool arrow = true);

 private:
  engine::Transform* arrow_ = nullptr;
  engine::Transform* ring_ = nullptr;
  float t_ = 0;
};
