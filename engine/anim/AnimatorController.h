#pragma once
// An animator controller is data: parameters, states (a clip length, looping, speed, events) and
// transitions. Author an AnimatorControllerDesc in code or in JSON, then turn it into a shared,
// immutable AnimatorController with Create/FromJson, which checks it and names the faulty entry.
//
// JSON form:
// { "name": "hero",
//   "parameters": [ {"name": "State", "type": "int", "default": 0}, {"name": "Attack", "type": "trigger"} ],
//   "defaultState": "Idle",
//   "states": [ {"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
//                "events": [ {"name": "FootStep", "time": 0.25, "int": 1, "float": 0.5, "string": "L"},
//                            {"name": "Hit", "normalizedTime": 0.5} ]} ],
//   "transitions": [ {"from": "*", "to": "Run", "duration": 0.1,
//                     "conditions": [ {"parameter": "State", "mode": "equals", "threshold": 1} ]},
//                    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1} ] }
// "from": "*" is any state. Condition modes: if, ifNot (bools, triggers; "if" is the default for them),
// greater, less (ints, floats), equals, notEqual (ints). Keys starting with "_" are comments.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerDesc {
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // ints and bools too (non-zero is true)
  };
  struct Event {
    std::string name;
    float time = 0;           // seconds into the clip, or a fraction of it when `normalized`
    bool normalized = false;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
  };
  struct State {
    std::string name;
    float length = 1;  // clip length in seconds
    bool loop = false;
    float speed = 1;
    std::vector<Event> events;
    State& AddEvent(std::string eventName, float seconds) {
      Event e;
      e.name = std::move(eventName);
      e.time = seconds;
      events.push_back(std::move(e));
      return *this;
    }
  };
  struct Condition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    std::string from;  // "*": any state
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;          // fraction of the source clip
    float duration = 0;          // cross-fade, seconds
    float offset = 0;            // where the target starts, fraction of its clip
    bool canTransitionToSelf = false;  // any-state transitions only
    Transition& When(std::string param, AnimatorConditionMode mode = AnimatorConditionMode::If, float threshold = 0) {
      conditions.push_back({std::move(param), mode, threshold});
      return *this;
    }
    Transition& ExitTime(float t) { hasExitTime = true; exitTime = t; return *this; }
    Transition& Duration(float seconds) { duration = seconds; return *this; }
  };

  static constexpr const char* kAnyState = "*";

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;  // empty: the first state

  // Builders; the returned references last until the next call that adds to the same list.
  AnimatorControllerDesc& AddParameter(std::string paramName, AnimatorParameterType type, float defaultValue = 0) {
    parameters.push_back({std::move(paramName), type, defaultValue});
    return *this;
  }
  State& AddState(std::string stateName, float length, bool loop = false, float speed = 1) {
    State s;
    s.name = std::move(stateName);
    s.length = length;
    s.loop = loop;
    s.speed = speed;
    states.push_back(std::move(s));
    return states.back();
  }
  Transition& AddTransition(std::string from, std::string to) {
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
  }

  // Reads the JSON form; false with a message naming the entry and the field.
  static bool FromJson(const nlohmann::json& j, AnimatorControllerDesc& out, std::string* error);
};

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;
  };
  struct Event {
    std::string name;
    double time = 0;  // seconds
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
  };
  struct State {
    std::string name;
    int hash = 0;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<Event> events;  // by time
  };
  struct Condition {
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = false;
  };

  // Null, with the reason in `error`, when the description is inconsistent.
  static std::shared_ptr<const AnimatorController> Create(const AnimatorControllerDesc& desc, std::string* error);
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, std::string* error);
  // Parses text; `source` (a file name) heads any error message.
  static std::shared_ptr<const AnimatorController> FromJsonText(std::string_view text, std::string_view source,
                                                                std::string* error);

  const std::string& Name() const { return name_; }
  const std::vector<Parameter>& Parameters() const { return parameters_; }
  const std::vector<State>& States() const { return states_; }
  // Any-state transitions first, then each state's own, in authored order.
  const std::vector<Transition>& Transitions() const { return transitions_; }
  // The transitions that may leave a state, as indices into Transitions() in their order: those without
  // an exit time (checked every tick) and those with one.
  const std::vector<int>& ConditionTransitionsFrom(int state) const { return from_[static_cast<size_t>(state)].conditions; }
  const std::vector<int>& ExitTransitionsFrom(int state) const { return from_[static_cast<size_t>(state)].exits; }
  int DefaultState() const { return defaultState_; }
  int FindState(int hash) const;
  int FindParameter(int hash) const;

 private:
  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  struct From {
    std::vector<int> conditions, exits;
  };
  std::vector<From> from_;  // by state
  int defaultState_ = 0;
};

}  // namespace engine
