#pragma once
// Plays an AnimatorController: parameters, the current state's clock, transitions, cross-fades and clip
// events. It ticks in the world's Animators phase (after tweens, before LateUpdate) with the frame's
// game time times `speed`; AnimatorSystem::Attach is done on enable.
//
// Per tick: with no cross-fade running, condition transitions (any-state first, then the current state's)
// are checked; a running cross-fade is not interrupted by transitions, only by Play/CrossFade calls.
// Exit-time transitions leave the clip at the exit moment. Clip events fire once per pass of their time
// (so once per cycle of a looping clip, also across a loop boundary), from the state being entered,
// never from a state being left; they reach every enabled AnimationEventListener component on this
// object and its children, then `onEvent`.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationEventListener.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Animator : public Component {
 public:
  static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }
  ~Animator() override;

  // Resets parameters to their defaults and enters the default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  float speed = 1.0f;  // below 0 counts as 0

  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int hash, float v);
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int hash, int v);
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int hash, bool v);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  bool HasState(int hash) const;

  // Jumps to a state at once, cancelling any cross-fade.
  void Play(std::string_view state, float normalizedTime = 0) { Play(StringToHash(state), normalizedTime); }
  void Play(int stateHash, float normalizedTime = 0);
  // Fades to a state over `duration` seconds (0 jumps). Asking again for the state already being
  // faded to changes nothing.
  void CrossFade(std::string_view state, float duration, float normalizedTime = 0) {
    CrossFade(StringToHash(state), duration, normalizedTime);
  }
  void CrossFade(int stateHash, float duration, float normalizedTime = 0);

  // The state being left during a cross-fade, else the playing one.
  AnimatorStateInfo GetCurrentStateInfo() const;
  // The state being faded to; empty (nameHash 0) when none.
  AnimatorStateInfo GetNextStateInfo() const;
  bool IsInTransition() const { return fading_; }
  AnimatorPose Pose() const;

  // Advances by `dt` seconds of game time (the system passes its world's Time::DeltaTime()).
  void Tick(float dt);

  Event<const AnimationEvent&> onEvent;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0;  // seconds since entering, not wrapped
    bool fresh = true;  // events at the entry time are still to fire
  };
  struct Pending {
    int state;
    size_t event;
  };

  int ParamIndex(int hash, AnimatorParameterType type, const char* what) const;
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  const AnimatorController::Transition* FindConditionTransition() const;
  const AnimatorController::Transition* FindExitTransition(double stateStep, double& exitSeconds) const;
  void Begin(const AnimatorController::Transition& t);
  void StartFade(int state, float duration, float normalizedTime);
  void Advance(Playing& p, double stateSeconds, bool collect);
  double StateStep(const Playing& p, double dt) const;
  AnimatorStateInfo Info(const Playing& p) const;
  void Deliver();
  template <class V>
  void Change(V& value, V v) {
    if (!(value == v)) settledState_ = -1;
    value = v;
  }

  std::shared_ptr<const AnimatorController> controller_;
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  std::vector<Value> values_;
  Playing current_, next_;
  bool fading_ = false;
  float fadeDuration_ = 0, fadeElapsed_ = 0;
  std::vector<Pending> pending_;
  mutable std::vector<int> warned_;
  bool registered_ = false;
  int settledState_ = -1;  // the state whose condition transitions all failed, until a parameter changes
};

}  // namespace engine
