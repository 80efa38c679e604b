#pragma once
// The glowing rounded square under a dragged unit: green over a free cell, yellow where the drop
// merges, red where it is not allowed. It pulses softly. The board code moves the object (at height
// 0.5 over a cell while dragging, below the board after the drop); the glow lies `groundOffset` below
// the object so it sits on the board surface.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class MeshRenderer;
}

enum class CellHighlightState { Free, Merge, Forbidden };

class CellHighlight : public engine::Component {
 public:
  float groundOffset = -0.47f;
  float pulseSpeed = 2.2f;

  void SetState(CellHighlightState s);
  CellHighlightState State() const { return state_; }
  engine::Color CurrentColor() const;

  void Awake() override;
  void Update() override;

  // Builds the highlight on `go` (fill, frame, corner glints) and returns the component.
  static CellHighlight* Build(engine::GameObject& go);

 private:
  void Paint(float pulse);
  CellHighlightState state_ = CellHighlightState::Free;
  engine::MeshRenderer* fill_ = nullptr;
  engine::MeshRenderer* frame_ = nullptr;
  engine::Transform* visual_ = nullptr;
  float t_ = 0;
};
