#pragma once
// Presses interface objects for integration tests, the autoplay bot and --press: a tap at the object's
// centre through the input queue, so the press goes through the same hit test a finger would. The tap
// goes down in the coming frame and up in the one after; its click lands in that second frame.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}

namespace engine::ui {

class UiBot {
 public:
  // Queues a tap on the centre of the named active interface object. False (and nothing queued) when
  // there is no such object, it is off screen, or something else takes the tap there; `why` then says
  // what is in the way.
  static bool Press(World& world, const std::string& objectName, std::string* why = nullptr);
  static bool Press(GameObject& go, std::string* why = nullptr);
  // Where Press would tap, if the object is there and on top; else why not.
  static bool TapPoint(const GameObject& go, Vec2* out, std::string* why = nullptr);
  // Finds an active object of the world with a RectTransform by name (the first in the world's order).
  static GameObject* FindUiObject(World& world, const std::string& name);
  // The object's name with its parent's, as a reader finds it in the scene ("Panel/CloseBtn").
  static std::string Describe(const GameObject* go);
};

}  // namespace engine::ui
