/*
 * Builds the shared, read-only controller from an authored description given as JSON text, parsed
 * JSON or a filled AnimatorControllerDesc. Reading JSON checks only shape and field types and
 * fills a description; Create then checks ranges and references and replaces names by indices, so
 * descriptions built in code pass the same checks as JSON ones. Both stages stop at the first
 * fault and report it with the path of its entry. Create depends on its order: parameters and
 * states must exist before transitions look them up by hash, and the per-state transition lists
 * come last, when transition indices no longer move.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorHash.h"

namespace engine {

namespace {

using json = nlohmann::json;

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Gives the label used in messages, with a zero-based index: the third state, called Run, becomes
// states[2] "Run". An empty name leaves just states[2].
std::string Entry(std::string_view list, size_t i, std::string_view name) {
  std::string e = std::string(list) + "[" + std::to_string(i) + "]";
  if (!name.empty()) e += " " + Quote(name);
  return e;
}

// A null `error` means the caller doesn't want the reason; the result is false either way.
bool Fail(std::string* error, std::string msg) {
  if (error) *error = std::move(msg);
  return false;
}

// The words match those ParseType accepts, so a message names the type as it is spelled in JSON.
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Reads JSON objects field by field, recording the first fault with its place.
class Reader {
 public:
  // Keeps the pointer, not a copy, so the error string must outlive the reader. After the first
  // fault ok() stays false and the field readers do nothing, which lets callers chain reads
  // without testing each one.
  Reader(std::string* error, std::string where) : error_(error), where_(std::move(where)) {}
  bool ok() const { return ok_; }

  // Returns ok_ rather than true, so a fault recorded earlier also makes the caller stop here.
  bool Object(const json& j, std::string_view what) {
    if (!j.is_object()) return Fault(what, "must be an object");
    return ok_;
  }
  // Unknown keys are usually typos; keys starting with '_' are comments.
  void Keys(const json& j, std::string_view entry, std::initializer_list<std::string_view> allowed) {
    if (!ok_) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (!k.empty() && k[0] == '_') continue;
      if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
        Fault(entry, "field " + Quote(k) + ": unknown field");
        return;
      }
    }
  }
  // True only when a value was read. An absent optional field gives false without a fault and
  // leaves `out` alone, so the default already in it stands; callers use ok() to tell absence from
  // a fault.
  bool String(const json& j, std::string_view entry, const char* field, std::string& out, bool required) {
    if (!ok_) return false;
    auto it = j.find(field);
    if (it == j.end()) return required ? Field(entry, field, "is missing") : false;
    if (!it->is_string()) return Field(entry, field, "must be a string");
    out = it->get<std::string>();
    return true;
  }
  // Whole and fractional JSON numbers are both accepted and stored as float.
  bool Number(const json& j, std::string_view entry, const char* field, float& out, bool required) {
    if (!ok_) return false;
    auto it = j.find(field);
    if (it == j.end()) return required ? Field(entry, field, "is missing") : false;
    if (!it->is_number()) return Field(entry, field, "must be a number");
    out = it->get<float>();
    return true;
  }
  // The test is on the JSON number's kind, not its value: 1 passes, 1.0 is refused.
  bool Int(const json& j, std::string_view entry, const char* field, int& out) {
    if (!ok_) return false;
    auto it = j.find(field);
    if (it == j.end()) return false;
    if (!it->is_number_integer()) return Field(entry, field, "must be a whole number");
    out = it->get<int>();
    return true;
  }
  // Takes only JSON true and false; 0 and 1 are faults here.
  bool Bool(const json& j, std::string_view entry, const char* field, bool& out) {
    if (!ok_) return false;
    auto it = j.find(field);
    if (it == j.end()) return false;
    if (!it->is_boolean()) return Field(entry, field, "must be true or false");
    out = it->get<bool>();
    return true;
  }
  // Null means either absent, which is no fault, or not an array, which is one; ok() tells them
  // apart. The pointer refers into `j` and is good only while `j` lives unchanged.
  const json* Array(const json& j, std::string_view entry, const char* field) {
    if (!ok_) return nullptr;
    auto it = j.find(field);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) { Field(entry, field, "must be an array"); return nullptr; }
    return &*it;
  }
  bool Field(std::string_view entry, std::string_view field, std::string_view msg) {
    return Fault(entry, "field " + Quote(field) + ": " + std::string(msg));
  }
  // Only the first fault is written, so a later one caused by it can't hide it. The parts join
  // from outside in, as in: animator controller "hero": states[0] "Idle": field "length": is
  // missing. It returns false in every case so that readers can return its result directly.
  bool Fault(std::string_view entry, std::string_view msg) {
    if (ok_) {
      ok_ = false;
      std::string m = where_;
      if (!entry.empty()) m += ": " + std::string(entry);
      m += ": " + std::string(msg);
      if (error_) *error_ = std::move(m);
    }
    return false;
  }

 private:
  std::string* error_;
  std::string where_;
  bool ok_ = true;
};

// Matching is exact, including case. An unknown word leaves `t` as it was and returns false, and
// the caller words the message.
bool ParseType(std::string_view s, AnimatorParameterType& t) {
  if (s == "float") t = AnimatorParameterType::Float;
  else if (s == "int") t = AnimatorParameterType::Int;
  else if (s == "bool") t = AnimatorParameterType::Bool;
  else if (s == "trigger") t = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

bool ParseMode(std::string_view s, AnimatorConditionMode& m) {
  if (s == "if") m = AnimatorConditionMode::If;
  else if (s == "ifNot") m = AnimatorConditionMode::IfNot;
  else if (s == "greater") m = AnimatorConditionMode::Greater;
  else if (s == "less") m = AnimatorConditionMode::Less;
  else if (s == "equals") m = AnimatorConditionMode::Equals;
  else if (s == "notEqual") m = AnimatorConditionMode::NotEqual;
  else return false;
  return true;
}

}  // namespace

// Clears `out` first, so nothing from an earlier use survives. On failure `out` may hold the
// entries read so far, the last one possibly half filled, and must not be used.
bool AnimatorControllerDesc::FromJson(const json& j, AnimatorControllerDesc& out, std::string* error) {
  out = AnimatorControllerDesc{};
  std::string name;
  // The name is fetched ahead of the checks so that even the first message can carry it. A name of
  // the wrong type is passed over here and faulted by the regular read below.
  if (j.is_object()) {
    auto it = j.find("name");
    if (it != j.end() && it->is_string()) name = it->get<std::string>();
  }
  Reader r(error, "animator controller" + (name.empty() ? std::string() : " " + Quote(name)));
  if (!r.Object(j, "")) return false;
  r.Keys(j, "", {"name", "parameters", "states", "transitions", "defaultState"});
  r.String(j, "", "name", out.name, false);
  r.String(j, "", "defaultState", out.defaultState, false);

  if (const json* params = r.Array(j, "", "parameters")) {
    for (size_t i = 0; i < params->size() && r.ok(); ++i) {
      const json& p = (*params)[i];
      // The label is needed before the entry has been checked, since the fault that it isn't an
      // object uses it too; hence the guarded look at the name.
      std::string entry = Entry("parameters", i, p.is_object() && p.contains("name") && p["name"].is_string()
                                                     ? p["name"].get<std::string>() : "");
      // Leaving the loop is enough: the fault is latched in the reader and the final ok() returns
      // it.
      if (!r.Object(p, entry)) break;
      r.Keys(p, entry, {"name", "type", "default"});
      Parameter par;
      r.String(p, entry, "name", par.name, true);
      std::string type;
      if (r.String(p, entry, "type", type, true) && !ParseType(type, par.type))
        r.Field(entry, "type", "must be one of float, int, bool, trigger");
      // The value isn't matched against the declared type here: true on an int parameter is stored
      // as 1. Create later adjusts the number to the type.
      if (r.ok() && p.contains("default")) {
        const json& d = p["default"];
        if (d.is_boolean()) par.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if (d.is_number()) par.defaultValue = d.get<float>();
        else r.Field(entry, "default", "must be a number or true/false");
      }
      out.parameters.push_back(std::move(par));
    }
  }

  const json* states = r.Array(j, "", "states");
  // Array reports nothing for an absent field, so the missing list is faulted here. An empty list
  // passes this stage and is refused by Create.
  if (r.ok() && !states) r.Field("", "states", "is missing");
  if (states) {
    for (size_t i = 0; i < states->size() && r.ok(); ++i) {
      const json& s = (*states)[i];
      std::string entry = Entry("states", i, s.is_object() && s.contains("name") && s["name"].is_string()
                                                 ? s["name"].get<std::string>() : "");
      if (!r.Object(s, entry)) break;
      r.Keys(s, entry, {"name", "length", "loop", "speed", "events"});
      State st;
      r.String(s, entry, "name", st.name, true);
      r.Number(s, entry, "length", st.length, true);
      r.Bool(s, entry, "loop", st.loop);
      r.Number(s, entry, "speed", st.speed, false);
      if (const json* events = r.Array(s, entry, "events")) {
        for (size_t k = 0; k < events->size() && r.ok(); ++k) {
          const json& e = (*events)[k];
          std::string ee = entry + ": " + Entry("events", k, e.is_object() && e.contains("name") &&
                                                                    e["name"].is_string()
                                                                ? e["name"].get<std::string>() : "");
          if (!r.Object(e, ee)) break;
          r.Keys(e, ee, {"name", "time", "normalizedTime", "int", "float", "string"});
          Event ev;
          r.String(e, ee, "name", ev.name, true);
          bool hasTime = e.contains("time"), hasNorm = e.contains("normalizedTime");
          // Equal flags mean both fields are present or neither is; either way the event's time
          // would be undecided.
          if (hasTime == hasNorm) {
            r.Fault(ee, "needs exactly one of the fields \"time\" and \"normalizedTime\"");
            break;
          }
          // The time keeps its authored unit here. Create converts it to seconds after it has
          // checked the clip length.
          ev.normalized = hasNorm;
          r.Number(e, ee, hasNorm ? "normalizedTime" : "time", ev.time, true);
          r.Int(e, ee, "int", ev.intParameter);
          r.Number(e, ee, "float", ev.floatParameter, false);
          r.String(e, ee, "string", ev.stringParameter, false);
          st.events.push_back(std::move(ev));
        }
      }
      out.states.push_back(std::move(st));
    }
  }

  if (const json* transitions = r.Array(j, "", "transitions")) {
    for (size_t i = 0; i < transitions->size() && r.ok(); ++i) {
      const json& t = (*transitions)[i];
      std::string entry = Entry("transitions", i, "");
      if (!r.Object(t, entry)) break;
      r.Keys(t, entry, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset",
                        "canTransitionToSelf"});
      Transition tr;
      r.String(t, entry, "from", tr.from, true);
      r.String(t, entry, "to", tr.to, true);
      r.Bool(t, entry, "hasExitTime", tr.hasExitTime);
      // Giving an exitTime alone switches the exit time on, so {"exitTime": 0.9} is enough. An
      // explicit "hasExitTime": false wins, and the number is then stored without effect on that
      // flag.
      if (r.Number(t, entry, "exitTime", tr.exitTime, false) && !t.contains("hasExitTime")) tr.hasExitTime = true;
      r.Number(t, entry, "duration", tr.duration, false);
      r.Number(t, entry, "offset", tr.offset, false);
      r.Bool(t, entry, "canTransitionToSelf", tr.canTransitionToSelf);
      if (const json* conds = r.Array(t, entry, "conditions")) {
        for (size_t k = 0; k < conds->size() && r.ok(); ++k) {
          const json& c = (*conds)[k];
          std::string ce = entry + ": " + Entry("conditions", k, "");
          if (!r.Object(c, ce)) break;
          r.Keys(c, ce, {"parameter", "mode", "threshold"});
          Condition cond;
          r.String(c, ce, "parameter", cond.parameter, true);
          std::string mode;
          // Without a mode the condition reads "if": the right default for bools and triggers.
          if (r.String(c, ce, "mode", mode, false) && !ParseMode(mode, cond.mode))
            r.Field(ce, "mode", "must be one of if, ifNot, greater, less, equals, notEqual");
          r.Number(c, ce, "threshold", cond.threshold, false);
          tr.conditions.push_back(std::move(cond));
        }
      }
      out.transitions.push_back(std::move(tr));
    }
  }
  return r.ok();
}

// Linear search giving the index, or -1 when no state has the hash. At most one can match, because
// Create refuses a second state with the same hash.
int AnimatorController::FindState(int hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// Returns null at the first fault, so a caller never sees a partly built controller. It is filled
// through a non-const pointer and becomes const on return.
std::shared_ptr<const AnimatorController> AnimatorController::Create(const AnimatorControllerDesc& d,
                                                                     std::string* error) {
  const std::string where = "animator controller" + (d.name.empty() ? std::string() : " " + Quote(d.name));
  auto fail = [&](const std::string& entry, const std::string& msg) {
    Fail(error, where + ": " + (entry.empty() ? "" : entry + ": ") + msg);
    return nullptr;
  };
  auto c = std::make_shared<AnimatorController>();
  c->name_ = d.name;

  for (size_t i = 0; i < d.parameters.size(); ++i) {
    const auto& p = d.parameters[i];
    std::string entry = Entry("parameters", i, p.name);
    if (p.name.empty()) return fail(entry, "field \"name\": must not be empty");
    int h = AnimatorStringToHash(p.name);
    // The comparison is by hash, so two different names that hash alike are refused as well. Later
    // lookups by hash rely on this uniqueness.
    if (c->FindParameter(h) >= 0) return fail(entry, "field \"name\": used by another parameter");
    if (!std::isfinite(p.defaultValue)) return fail(entry, "field \"default\": must be a finite number");
    float def = p.defaultValue;
    // Defaults are brought to a form that suits the type: an int default of 2.7 becomes 2 and -2.7
    // becomes -2, a bool of 0.5 becomes 1, and a trigger starts at 0 whatever was authored.
    if (p.type == AnimatorParameterType::Int) def = std::trunc(def);
    if (p.type == AnimatorParameterType::Bool) def = def != 0 ? 1.0f : 0.0f;
    if (p.type == AnimatorParameterType::Trigger) def = 0;
    c->parameters_.push_back({p.name, h, p.type, def});
  }

  if (d.states.empty()) return fail("", "field \"states\": needs at least one state");
  for (size_t i = 0; i < d.states.size(); ++i) {
    const auto& s = d.states[i];
    std::string entry = Entry("states", i, s.name);
    if (s.name.empty()) return fail(entry, "field \"name\": must not be empty");
    // Transitions read "*" as any state before looking up names, so a state called that could
    // never be named as a source.
    if (s.name == AnimatorControllerDesc::kAnyState) return fail(entry, "field \"name\": \"*\" is reserved");
    int h = AnimatorStringToHash(s.name);
    if (c->FindState(h) >= 0) return fail(entry, "field \"name\": used by another state");
    // Written as a negated comparison because NaN fails every comparison and would slip past
    // `length <= 0`. The speed check below works the same way, but lets zero through.
    if (!(s.length > 0) || !std::isfinite(s.length)) return fail(entry, "field \"length\": must be a positive number");
    if (!(s.speed >= 0) || !std::isfinite(s.speed)) return fail(entry, "field \"speed\": must be zero or more");
    State st{s.name, h, s.length, s.loop, s.speed, {}};
    for (size_t k = 0; k < s.events.size(); ++k) {
      const auto& e = s.events[k];
      std::string ee = entry + ": " + Entry("events", k, e.name);
      if (e.name.empty()) return fail(ee, "field \"name\": must not be empty");
      // From here on event times are in seconds: 0.5 of a 2 s clip becomes 1.0.
      double t = e.normalized ? double(e.time) * s.length : double(e.time);
      // The small relative margin forgives float rounding at the clip's end, and the min below
      // pulls such a time back. With a 2 s clip, 2.000001 passes and is stored as 2, while 2.1 is
      // refused.
      if (!(t >= 0) || t > double(s.length) * (1 + 1e-6))
        return fail(ee, std::string("field \"") + (e.normalized ? "normalizedTime" : "time") +
                            "\": must lie within the clip (0 to " +
                            (e.normalized ? std::string("1") : std::to_string(s.length) + " s") + ")");
      st.events.push_back({e.name, std::min(t, double(s.length)), e.intParameter, e.floatParameter,
                           e.stringParameter});
    }
    // Stable, so events at the same time keep their authored order.
    std::stable_sort(st.events.begin(), st.events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    c->states_.push_back(std::move(st));
  }

  if (d.defaultState.empty()) {
    // Index 0 exists, since an empty state list was refused above.
    c->defaultState_ = 0;
  } else {
    c->defaultState_ = c->FindState(AnimatorStringToHash(d.defaultState));
    if (c->defaultState_ < 0) return fail("", "field \"defaultState\": no state named " + Quote(d.defaultState));
  }

  // Collected apart and joined after the loop, which puts any-state transitions first while
  // keeping the authored order within each group.
  std::vector<Transition> any, own;
  for (size_t i = 0; i < d.transitions.size(); ++i) {
    const auto& t = d.transitions[i];
    std::string entry = Entry("transitions", i, "") + " (" + Quote(t.from) + " -> " + Quote(t.to) + ")";
    Transition tr;
    if (t.from == AnimatorControllerDesc::kAnyState) {
      tr.from = -1;
    } else {
      tr.from = c->FindState(AnimatorStringToHash(t.from));
      if (tr.from < 0) return fail(entry, "field \"from\": no state named " + Quote(t.from));
    }
    tr.to = c->FindState(AnimatorStringToHash(t.to));
    if (tr.to < 0) return fail(entry, "field \"to\": no state named " + Quote(t.to));
    if (!(t.duration >= 0) || !std::isfinite(t.duration)) return fail(entry, "field \"duration\": must be zero or more");
    // There is no upper bound: an exit time of 2.5 is accepted.
    if (!(t.exitTime >= 0) || !std::isfinite(t.exitTime)) return fail(entry, "field \"exitTime\": must be zero or more");
    // Both bounds are finite, so this range test also rejects infinity and NaN without a separate
    // check.
    if (!(t.offset >= 0 && t.offset <= 1)) return fail(entry, "field \"offset\": must lie between 0 and 1");
    // With neither an exit time nor a condition, nothing would say when to take the transition.
    // With an exit time, conditions are optional.
    if (!t.hasExitTime && t.conditions.empty())
      return fail(entry, "field \"conditions\": a transition without an exit time needs a condition");
    tr.hasExitTime = t.hasExitTime;
    tr.exitTime = t.exitTime;
    tr.duration = t.duration;
    tr.offset = t.offset;
    tr.canTransitionToSelf = t.canTransitionToSelf;
    for (size_t k = 0; k < t.conditions.size(); ++k) {
      const auto& cd = t.conditions[k];
      std::string ce = entry + ": " + Entry("conditions", k, cd.parameter);
      int pi = c->FindParameter(AnimatorStringToHash(cd.parameter));
      if (pi < 0) return fail(ce, "field \"parameter\": no parameter named " + Quote(cd.parameter));
      AnimatorParameterType type = c->parameters_[static_cast<size_t>(pi)].type;
      bool fits = false;
      // Settles at build time that each stored condition's mode suits its parameter's type. A mode
      // outside the enum leaves `fits` false and is refused too.
      switch (cd.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
          fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
          break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
          fits = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
          break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
          fits = type == AnimatorParameterType::Int;
          break;
      }
      if (!fits) return fail(ce, std::string("field \"mode\": does not apply to a ") + TypeName(type) + " parameter");
      tr.conditions.push_back({pi, cd.mode, cd.threshold});
    }
    (tr.from < 0 ? any : own).push_back(std::move(tr));
  }
  // Indices into transitions_ are final only once both groups are joined, so the lists in from_
  // must be built after this.
  c->transitions_ = std::move(any);
  for (auto& t : own) c->transitions_.push_back(std::move(t));
  // Sorts transition indices by the state they may leave. Take 0: * -> Run and 1: Idle -> Run,
  // both with conditions only and no self transition: Idle gets conditions {0, 1}, while Run gets
  // none, as 0 leads back to itself and 1 starts elsewhere.
  c->from_.resize(c->states_.size());
  for (size_t s = 0; s < c->states_.size(); ++s)
    for (size_t i = 0; i < c->transitions_.size(); ++i) {
      const Transition& t = c->transitions_[i];
      const int state = static_cast<int>(s);
      if (t.from >= 0 && t.from != state) continue;
      // The flag matters only for any-state transitions; one authored from a state to itself is
      // listed whatever the flag says.
      if (t.from < 0 && t.to == state && !t.canTransitionToSelf) continue;
      (t.hasExitTime ? c->from_[s].exits : c->from_[s].conditions).push_back(static_cast<int>(i));
    }
  return c;
}

// Runs both stages; whichever fails has already written the reason to `error`.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j, std::string* error) {
  AnimatorControllerDesc d;
  if (!AnimatorControllerDesc::FromJson(j, d, error)) return nullptr;
  return Create(d, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJsonText(std::string_view text,
                                                                           std::string_view source,
                                                                           std::string* error) {
  // The last argument turns exceptions off, so malformed text yields a discarded value, tested
  // below, instead of a throw.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  std::string inner;
  std::shared_ptr<const AnimatorController> c;
  if (j.is_discarded()) inner = "not valid JSON";
  else c = FromJson(j, &inner);
  // The reason is gathered in `inner` so that the source name can be put in front whichever step
  // failed. On success `error` is not touched.
  if (!c && error) *error = (source.empty() ? std::string() : std::string(source) + ": ") + inner;
  return c;
}

}  // namespace engine
