/*
 * Runs an animation state machine: it keeps parameter values, moves through states and reports
 * clip events and a blendable pose. Setters write values_, and Tick tests transitions against
 * them. Begin uses up the triggers of the chosen transition and hands over to StartFade, the one
 * place that Play and CrossFade go through too. Advance moves the clocks of current_ and next_ and
 * queues passed events in pending_, which Deliver sends at the end of the tick. Clocks count clip
 * seconds without wrapping, while steps and fades count game seconds; StateStep converts between
 * the two.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A huge frame on a very short looping clip fires at most this many cycles of events.
constexpr long kMaxCyclesPerTick = 64;
}  // namespace

// registered_ is true between OnEnable and OnDisable, so an animator that was never enabled, or is
// already disabled, skips the lookup here.
Animator::~Animator() {
  if (registered_)
    if (auto* s = gameObject().world().Find<AnimatorSystem>()) s->Unregister(this);
}

void Animator::OnEnable() {
  AnimatorSystem::Attach(gameObject().world()).Register(this);
  registered_ = true;
}

void Animator::OnDisable() {
  if (auto* s = gameObject().world().Find<AnimatorSystem>()) s->Unregister(this);
  registered_ = false;
}

// States, parameters and events are held as indices into the controller, so everything derived
// from the old one goes. With a null controller current_.state stays -1, which Tick, Info and Pose
// test before using it.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  // A state of the new controller may have the same index as the settled one; without this its
  // condition transitions would be skipped.
  settledState_ = -1;
  pending_.clear();
  warned_.clear();
  fading_ = false;
  next_ = {};
  current_ = {};
  if (!controller_) return;
  // values_ gets one entry per parameter in the same order, so an index from FindParameter fits
  // both lists. The int slot truncates (2.9 becomes 2), and a trigger starts unset whatever its
  // default.
  for (const auto& p : controller_->Parameters()) {
    Value v;
    v.f = p.defaultValue;
    v.i = static_cast<int>(p.defaultValue);
    v.b = p.type != AnimatorParameterType::Trigger && p.defaultValue != 0;
    values_.push_back(v);
  }
  current_.state = controller_->DefaultState();
}

// Gives an index valid for values_, or -1 after a warning when the hash is unknown or the type
// differs. Getters and setters share the warned list, so a failed SetFloat also silences a later
// failed GetInteger with that hash.
int Animator::ParamIndex(int hash, AnimatorParameterType type, const char* what) const {
  int i = controller_ ? controller_->FindParameter(hash) : -1;
  if (i >= 0 && controller_->Parameters()[static_cast<size_t>(i)].type == type) return i;
  // Once per parameter, so a call made every frame does not flood the log.
  if (std::find(warned_.begin(), warned_.end(), hash) == warned_.end()) {
    warned_.push_back(hash);
    std::string ctrl = controller_ ? controller_->Name() : std::string();
    Log::Warning("Animator (controller \"" + ctrl + "\"): " + what + ": " +
                 (i < 0 ? "no parameter with hash " + std::to_string(hash)
                        : "parameter \"" + controller_->Parameters()[static_cast<size_t>(i)].name +
                              "\" has another type"));
  }
  return -1;
}

// Change clears settledState_ only when the value differs. Writing the same number every frame
// therefore doesn't make Tick test the condition transitions again.
void Animator::SetFloat(int hash, float v) {
  if (int i = ParamIndex(hash, AnimatorParameterType::Float, "SetFloat"); i >= 0) Change(values_[static_cast<size_t>(i)].f, v);
}
void Animator::SetInteger(int hash, int v) {
  if (int i = ParamIndex(hash, AnimatorParameterType::Int, "SetInteger"); i >= 0) Change(values_[static_cast<size_t>(i)].i, v);
}
void Animator::SetBool(int hash, bool v) {
  if (int i = ParamIndex(hash, AnimatorParameterType::Bool, "SetBool"); i >= 0) Change(values_[static_cast<size_t>(i)].b, v);
}
// The trigger stays set until a transition that names it begins or ResetTrigger is called, so
// setting it twice before then counts once.
void Animator::SetTrigger(int hash) {
  if (int i = ParamIndex(hash, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
    Change(values_[static_cast<size_t>(i)].b, true);
}
void Animator::ResetTrigger(int hash) {
  if (int i = ParamIndex(hash, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
    Change(values_[static_cast<size_t>(i)].b, false);
}
float Animator::GetFloat(int hash) const {
  int i = ParamIndex(hash, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(int hash) const {
  int i = ParamIndex(hash, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
bool Animator::GetBool(int hash) const {
  int i = controller_ ? controller_->FindParameter(hash) : -1;
  // Triggers read as bools too: true while set and not yet consumed.
  if (i >= 0 && controller_->Parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
    return values_[static_cast<size_t>(i)].b;
  // Reached for bools, unknown hashes and other types; ParamIndex warns about the last two and the
  // result is false.
  i = ParamIndex(hash, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

bool Animator::HasState(int hash) const { return controller_ && controller_->FindState(hash) >= 0; }

void Animator::Play(int stateHash, float normalizedTime) {
  int s = controller_ ? controller_->FindState(stateHash) : -1;
  if (s < 0) {
    Log::Warning("Animator.Play: no state with hash " + std::to_string(stateHash));
    return;
  }
  // A duration of 0 takes the jump branch of StartFade, which also restarts the state if it is
  // already playing.
  StartFade(s, 0, normalizedTime);
}

void Animator::CrossFade(int stateHash, float duration, float normalizedTime) {
  int s = controller_ ? controller_->FindState(stateHash) : -1;
  if (s < 0) {
    Log::Warning("Animator.CrossFade: no state with hash " + std::to_string(stateHash));
    return;
  }
  // Without this, a call repeated every frame would restart the fade each time and it would never
  // finish. A duration of 0 still passes, ending the fade with a jump.
  if (fading_ && next_.state == s && duration > 0) return;
  StartFade(s, duration, normalizedTime);
}

// Takes the start as a fraction of the target clip: 0.25 of a 2 second clip starts at 0.5 seconds.
// Negative and non-finite values start at 0.
void Animator::StartFade(int state, float duration, float normalizedTime) {
  const auto& st = controller_->States()[static_cast<size_t>(state)];
  Playing p;
  p.state = state;
  p.time = std::max(0.0f, std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * double(st.length);
  p.fresh = true;
  // Written as a negation so that NaN jumps as well.
  if (!(duration > 0)) {
    current_ = p;
    next_ = {};
    fading_ = false;
    return;
  }
  // Interrupting a fade: continue from whichever state shows more.
  if (fading_ && fadeElapsed_ >= 0.5f * fadeDuration_) current_ = next_;
  next_ = p;
  fading_ = true;
  // Above 0 here, since other durations jumped; Pose divides by it.
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
}

// All conditions must hold, so an empty list passes. This only reads triggers; Begin resets them
// once the transition is really taken.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  for (const auto& c : t.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const auto type = controller_->Parameters()[static_cast<size_t>(c.parameter)].type;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = type == AnimatorParameterType::Int ? v.i > c.threshold : v.f > c.threshold; break;
      case AnimatorConditionMode::Less: ok = type == AnimatorParameterType::Int ? v.i < c.threshold : v.f < c.threshold; break;
      // Equality reads the int slot and truncates the threshold, so 2.7 compares as 2.
      case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// The first match in list order wins, which gives any-state transitions precedence.
const AnimatorController::Transition* Animator::FindConditionTransition() const {
  const auto& all = controller_->Transitions();
  for (int i : controller_->ConditionTransitionsFrom(current_.state))
    if (ConditionsHold(all[static_cast<size_t>(i)])) return &all[static_cast<size_t>(i)];
  return nullptr;
}

// Finds the earliest exit moment within the coming step whose conditions hold. stateStep and
// exitSeconds are in clip seconds on the unwrapped clock; exitSeconds is written only when a
// transition is returned.
const AnimatorController::Transition* Animator::FindExitTransition(double stateStep, double& exitSeconds) const {
  const auto& exits = controller_->ExitTransitionsFrom(current_.state);
  if (exits.empty()) return nullptr;
  const auto& st = controller_->States()[static_cast<size_t>(current_.state)];
  const double L = st.length, a = current_.time, b = current_.time + stateStep;
  const AnimatorController::Transition* best = nullptr;
  for (int i : exits) {
    const auto& t = controller_->Transitions()[static_cast<size_t>(i)];
    const double x = double(t.exitTime) * L;
    double at;
    if (st.loop) {
      // The first pass of the exit moment (in any later cycle) after the current time.
      double k = std::max(0.0, std::floor((a - x) / L));
      // With L = 2, x = 1.5 and a = 3.6, k is 1 and at is 3.5. That moment has passed, so the loop
      // moves it to 5.5. A fresh state may also leave exactly at its start time.
      at = x + k * L;
      while (current_.fresh ? at < a : at <= a) at += L;
      if (at > b) continue;
    } else {
      // A clip that doesn't loop keeps counting past its end, so a passed exit moment stays open:
      // with x = 0.9 and a = 1.4 it leaves at 1.4 as soon as the conditions hold.
      if (b < x) continue;
      at = std::max(x, a);
    }
    if (!ConditionsHold(t)) continue;
    // The strict comparison leaves ties to the transition listed first.
    if (!best || at < exitSeconds) {
      best = &t;
      exitSeconds = at;
    }
  }
  return best;
}

// Resets every trigger named in the conditions, so one SetTrigger call doesn't start a second
// transition later.
void Animator::Begin(const AnimatorController::Transition& t) {
  for (const auto& c : t.conditions)
    if (controller_->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      Change(values_[static_cast<size_t>(c.parameter)].b, false);
  StartFade(t.to, t.duration, t.offset);
}

double Animator::StateStep(const Playing& p, double dt) const {
  return dt * controller_->States()[static_cast<size_t>(p.state)].speed;
}

// Moves one clock by s clip seconds, with the state's speed already applied. Without collect,
// passed events are dropped for good, which keeps a state being left silent.
void Animator::Advance(Playing& p, double s, bool collect) {
  const auto& st = controller_->States()[static_cast<size_t>(p.state)];
  const double a = p.time, b = p.time + s;
  if (collect && !st.events.empty()) {
    // The window excludes its start and includes its end, so an event on the border of two ticks
    // fires once. A fresh state includes the start, or an event at the entry time would be lost.
    auto inWindow = [&](double t) { return (p.fresh ? t >= a : t > a) && t <= b; };
    if (st.loop) {
      const double L = st.length;
      // For a 1 second loop going from 0.9 to 1.3, cycles 0 and 1 are tried; an event at 0.25
      // fires only as 1.25.
      long c0 = static_cast<long>(std::floor(a / L)), c1 = static_cast<long>(std::floor(b / L));
      // Beyond the cap the oldest cycles are dropped and the latest kept.
      c0 = std::max(c0, c1 - kMaxCyclesPerTick);
      for (long c = c0; c <= c1; ++c)
        for (size_t e = 0; e < st.events.size(); ++e)
          if (inWindow(double(c) * L + st.events[e].time)) pending_.push_back({p.state, e});
    } else {
      for (size_t e = 0; e < st.events.size(); ++e)
        if (inWindow(st.events[e].time)) pending_.push_back({p.state, e});
    }
  }
  p.time = b;
  p.fresh = false;
}

void Animator::Tick(float dt) {
  if (!controller_ || current_.state < 0) return;
  // Negative, NaN and infinite steps become 0. The tick still goes on, so a paused animator takes
  // transitions and fires events at the entry time.
  double step = double(dt) * double(speed);
  if (!(step > 0) || !std::isfinite(step)) step = 0;

  // Each clock runs at its own state's speed, but the fade runs in game seconds. next_ gets the
  // full step even when the fade ends midway, so no time is lost.
  auto fadeStep = [this](double s) {
    Advance(current_, StateStep(current_, s), false);
    Advance(next_, StateStep(next_, s), true);
    fadeElapsed_ += static_cast<float>(s);
    if (fadeElapsed_ >= fadeDuration_) {
      current_ = next_;
      next_ = {};
      fading_ = false;
    }
  };

  // The condition transitions read only the parameters and the state: while neither changed since they
  // all failed, they fail again.
  if (!fading_ && current_.state != settledState_) {
    if (const auto* t = FindConditionTransition()) Begin(*t);
    else settledState_ = current_.state;
  }
  // A condition transition that jumps leaves fading_ false, so the entered state plays this step
  // below and may even take an exit transition.
  if (fading_) {
    fadeStep(step);
  } else {
    double exitAt = 0;
    if (const auto* t = FindExitTransition(StateStep(current_, step), exitAt)) {
      // Splits the step at the exit moment. At speed 2 with a step of 0.1, leaving 0.05 clip
      // seconds ahead uses 0.025 game seconds and leaves 0.075 for the target.
      const double used = exitAt - current_.time;
      const double spd = controller_->States()[static_cast<size_t>(current_.state)].speed;
      // Must come before Begin, which may replace current_: events up to the exit moment still
      // belong to the old state.
      Advance(current_, used, true);
      const double left = spd > 0 ? std::max(0.0, step - used / spd) : step;
      Begin(*t);
      if (fading_) fadeStep(left);
      else Advance(current_, StateStep(current_, left), true);
    } else {
      Advance(current_, StateStep(current_, step), true);
    }
  }
  // Comes last because listeners may call Play or SetController, which would change the state
  // while the step is still using it.
  if (!pending_.empty()) Deliver();
}

void Animator::Deliver() {
  if (pending_.empty()) return;
  // Listeners may change this animator, even its controller: work on copies.
  auto controller = controller_;
  // Swapping empties pending_ first, so a Tick called by a listener doesn't send these events
  // again.
  std::vector<Pending> events;
  events.swap(pending_);

  // The list is built once per delivery. Each raw listener pointer is paired with a Ref, which is
  // checked before the pointer is used.
  std::vector<std::pair<Ref<Component>, AnimationEventListener*>> listeners;
  std::vector<const GameObject*> stack{&gameObject()};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!go->ActiveInHierarchy()) continue;
    for (const auto& c : go->Components())
      if (auto* l = dynamic_cast<AnimationEventListener*>(c.get()); l && !c->IsDestroying())
        listeners.emplace_back(Ref<Component>(c.get()), l);
    // Pushed in reverse so that the stack hands children out in their own order. An inactive
    // object skips its whole subtree.
    const auto& children = go->transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }

  for (const Pending& p : events) {
    const auto& st = controller->States()[static_cast<size_t>(p.state)];
    const auto& authored = st.events[p.event];
    AnimationEvent ev;
    ev.name = authored.name;
    ev.intParameter = authored.intParameter;
    ev.floatParameter = authored.floatParameter;
    ev.stringParameter = authored.stringParameter;
    ev.time = static_cast<float>(authored.time);
    ev.stateHash = st.hash;
    ev.animator = this;
    // Checked anew for each event, so a listener disabled by one event misses the following ones.
    for (auto& [ref, l] : listeners) {
      Component* c = ref.Get();
      if (c && c->Enabled() && !c->IsDestroying()) l->OnAnimationEvent(ev);
    }
    onEvent.Raise(ev);
  }
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const auto& st = controller_->States()[static_cast<size_t>(p.state)];
  info.nameHash = st.hash;
  info.length = st.length;
  info.speed = st.speed;
  info.loop = st.loop;
  // Not wrapped: 5 seconds into a 2 second loop gives 2.5, where Pose gives 0.5.
  info.normalizedTime = static_cast<float>(p.time / st.length);
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return Info(current_); }

AnimatorStateInfo Animator::GetNextStateInfo() const { return fading_ ? Info(next_) : AnimatorStateInfo{}; }

AnimatorPose Animator::Pose() const {
  AnimatorPose pose;
  if (!controller_ || current_.state < 0) return pose;
  // At 3.7 seconds of a 2 second clip, a loop gives 0.85 and a clip that doesn't loop holds at 1.
  auto cycle = [this](const Playing& p) {
    const auto& st = controller_->States()[static_cast<size_t>(p.state)];
    double n = p.time / st.length;
    return static_cast<float>(st.loop ? n - std::floor(n) : std::min(n, 1.0));
  };
  const auto& cur = controller_->States()[static_cast<size_t>(current_.state)];
  pose.stateHash = cur.hash;
  pose.stateName = cur.name;
  pose.normalizedTime = cycle(current_);
  if (fading_) {
    const auto& nx = controller_->States()[static_cast<size_t>(next_.state)];
    pose.nextStateHash = nx.hash;
    pose.nextStateName = nx.name;
    pose.nextNormalizedTime = cycle(next_);
    // The weight of the next state: 0.1 seconds into a 0.4 second fade gives 0.25.
    pose.blend = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
  }
  return pose;
}

}  // namespace engine
