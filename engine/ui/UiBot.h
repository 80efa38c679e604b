#pragma once
// Presses interface objects by name for integration tests and the autoplay bot: a tap at the object's
// centre through the input queue, so the press goes through the same raycast a finger would.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UiBot {
 public:
  // Queues a tap on the centre of the named active interface object. False (and nothing queued) when
  // there is no such object or something else covers its centre.
  static bool Press(const std::string& objectName);
  static bool Press(GameObject& go);
  // Where Press would tap, if the object is there and on top.
  static bool TapPoint(const GameObject& go, Vec2* out);
  // Finds an active object with a RectTransform by name (the first in the world's order).
  static GameObject* FindUiObject(const std::string& name);
};

}  // namespace engine::ui
