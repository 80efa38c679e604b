#pragma once
// On a unit freed on the road: the board's size of its body, given back when it reaches the board.
#include "engine/core/Component.h"

class RunUnitBody : public engine::Component {
 public:
  float boardRadius = 1;

  // Back to its board scale and body.
  void ToBoard();
};
