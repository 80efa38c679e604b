#pragma once
// One sub-panel of the popup template.
#include "engine/core/Component.h"
#include "game/services/PopupType.h"

class BrixPopup : public engine::Component {
 public:
  PopupType type = PopupType::SIMPLE;
  bool isCloseable = true;  // the close button shows with this panel
};
