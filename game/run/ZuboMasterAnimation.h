#pragma once
// The master's animation: six states cross-faded by name; Idle when the master reaches the goal.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

class ZuboMasterAnimation : public engine::Component {
 public:
  static inline const std::string IdleState = "hero_standing";
  static inline const std::string RunState = "hero_running";
  static inline const std::string DieState = "hero_dying";
  static inline const std::string HurtState = "hero_damage";
  static inline const std::string HappinessState = "hero_happiness";
  static inline const std::string DanceVictoryState = "hero_winning";

  // The master's six states; the running clip carries the footsteps (OnFootStep1, OnFootStep2).
  static std::shared_ptr<const engine::AnimatorController> Controller();

  engine::Animator* animator = nullptr;
  // The state last asked for (also without an animator, as in headless runs).
  std::string state = IdleState;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Idle();
  void Run();
  void Hurt();
  void Happy();
  void Die();
  void Dance();

 protected:
  void CrossFade(const std::string& name, float duration);
  engine::Subscriptions subs_;
};
