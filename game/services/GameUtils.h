#pragma once
// The studio library's utilities: popups from the template "UIs/UICanvas".
#include "game/services/PopupType.h"

namespace engine {
class World;
}
class PopupController;

class GameUtils {
 public:
  static constexpr const char* POPUP_TEMPLATE = "UIs/UICanvas";
  static PopupController* ShowDialog(engine::World& world, PopupType type);
};
