#pragma once
#include <string_view>

namespace engine {

class Animator;

// A named moment of a clip ("Hit", "FootStep"...). The views stay valid during delivery only.
struct AnimationEvent {
  std::string_view name;
  int intParameter = 0;
  float floatParameter = 0;
  std::string_view stringParameter;
  float time = 0;     // seconds into the clip
  int stateHash = 0;  // the state whose clip fired it
  Animator* animator = nullptr;
};

}  // namespace engine
