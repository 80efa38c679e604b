#pragma once
// A burst of sparks on the interface, played each time its object is switched on (a star landing).
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class StarBurst : public engine::Component {
 public:
  std::vector<engine::ui::Image*> sparks;
  float distance = 150;
  float duration = 0.6f;

  void OnEnable() override;
};
