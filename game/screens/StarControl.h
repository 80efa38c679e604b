#pragma once
// A level number as a tier picture with one to maxStar stars.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class StarControl : public engine::Component {
 public:
  int maxStar = 3;
  // Tier colours of the stars, lowest first.
  std::vector<engine::Color> starSprites;
  std::vector<engine::ui::Image*> stars;

  void ShowStar(int level);
  void TurnOn(bool isOn);
};
