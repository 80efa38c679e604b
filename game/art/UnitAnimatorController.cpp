/*
 * Describes the unit state graph in code and turns it into one controller that callers share. Get
 * builds it from Describe on the first call; if creation fails it logs the error, and later calls
 * return the same null without trying again.
 */
#include "game/art/UnitAnimatorController.h"

#include "engine/core/Log.h"

using engine::AnimatorConditionMode;
using engine::AnimatorControllerDesc;
using engine::AnimatorParameterType;

AnimatorControllerDesc UnitAnimatorController::Describe() {
  AnimatorControllerDesc d;
  d.name = "Unit";
  d.AddParameter("State", AnimatorParameterType::Int, 0);
  d.AddParameter("Attack", AnimatorParameterType::Trigger);
  d.AddParameter("Victory", AnimatorParameterType::Trigger);
  d.AddParameter("Die", AnimatorParameterType::Trigger);
  d.defaultState = "Idle";
  d.AddState("Idle", 1.4f, true);
  d.AddState("Armature|Running", 0.5f, true);
  // The hit event fires at half of the 0.6 second clip, 0.3 seconds into the swing.
  d.AddState("Attack", kAttackLength, false).events.push_back({kHitEvent, kHitMoment, true});
  d.AddState("Victory", 0.8f, true);
  d.AddState("Lose", 1.8f, true);
  d.AddState("Falling", 0.7f, true);
  d.AddState("Die", 1.0f, false);

  // Triggers win from anywhere; the int only moves between the looping poses, so an attack swing
  // is never cut short by the "State" = Idle its attack loop keeps writing.
  d.AddTransition("*", "Die").When("Die").Duration(0.08f);
  d.AddTransition("*", "Victory").When("Victory").Duration(0.15f);
  auto& atk = d.AddTransition("*", "Attack").When("Attack").Duration(0.05f);
  // A new Attack trigger restarts a swing that is still playing.
  atk.canTransitionToSelf = true;
  d.AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.12f);

  const char* loops[] = {"Idle", "Armature|Running", "Lose", "Falling"};
  const int values[] = {0, 1, 3, 5};
  // Links the four looping poses with each other in both directions. Values 2 and 4 have no entry,
  // so writing them moves nothing; Victory and Attack need their triggers.
  for (const char* from : loops)
    for (int k = 0; k < 4; ++k) {
      if (std::string(from) == loops[k]) continue;
      d.AddTransition(from, loops[k]).When("State", AnimatorConditionMode::Equals, static_cast<float>(values[k]))
          .Duration(k == 3 || std::string(from) == "Falling" ? 0.08f : 0.15f);
    }
  return d;
}

std::shared_ptr<const engine::AnimatorController> UnitAnimatorController::Get() {
  static std::shared_ptr<const engine::AnimatorController> c = [] {
    std::string error;
    auto made = engine::AnimatorController::Create(Describe(), &error);
    if (!made) engine::Log::Error("unit animator controller: " + error);
    return made;
  }();
  return c;
}
