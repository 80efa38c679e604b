#pragma once
// The animator controller every unit model gets. It follows the unit contract: an int "State"
// (Idle 0, Run 1, Victory 2, Lose 3, Attack 4, Falling 5), triggers "Attack", "Victory", "Die", and a
// run state named "Armature|Running". States: "Idle", "Armature|Running", "Attack", "Victory", "Lose",
// "Falling", "Die". The attack clip fires the event "OnPunchEnd" at its hit moment (kHitMoment of
// the clip), which the model's attack listener turns into the blow.
#include <memory>

#include "engine/anim/AnimatorController.h"

class UnitAnimatorController {
 public:
  static constexpr const char* kHitEvent = "OnPunchEnd";
  static constexpr float kAttackLength = 0.6f;  // seconds; fits attack rates up to 1.5 per second
  static constexpr float kHitMoment = 0.5f;     // fraction of the attack clip

  static std::shared_ptr<const engine::AnimatorController> Get();
  static engine::AnimatorControllerDesc Describe();
};
