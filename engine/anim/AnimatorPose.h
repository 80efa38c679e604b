#pragma once
#include <string_view>

namespace engine {

// What a renderer needs to pose a procedural model. Names view the controller's strings.
struct AnimatorPose {
  int stateHash = 0;
  std::string_view stateName;
  float normalizedTime = 0;  // within the current cycle, 0..1
  int nextStateHash = 0;     // 0 when no cross-fade runs
  std::string_view nextStateName;
  float nextNormalizedTime = 0;
  float blend = 0;  // weight of the next state, 0..1
};

}  // namespace engine
