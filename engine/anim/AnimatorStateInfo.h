#pragma once
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

struct AnimatorStateInfo {
  int nameHash = 0;
  float normalizedTime = 0;  // the whole part counts completed loops
  float length = 0;          // seconds
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view name) const { return AnimatorStringToHash(name) == nameHash; }
};

}  // namespace engine
