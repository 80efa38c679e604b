/*
 * Feeds JSON text to AnimatorController::FromJsonText and checks both outcomes. One sound
 * controller is read back through its states, parameters and transitions. A table of broken ones
 * must each give no controller, and an error text that opens with the label passed in and points
 * at the entry and field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"

using namespace engine;

namespace {

// The tests index by position, so the order counts: Idle is state 0, Run 1 and Attack 2. Run times
// one event in seconds and the other as a fraction of the clip, and the Attack to Idle transition
// has an exit time but no condition.
const char* kGood = R"({
  "name": "hero",
  "_note": "comment keys are skipped",
  "parameters": [ {"name": "State", "type": "int", "default": 1}, {"name": "Attack", "type": "trigger"} ],
  "defaultState": "Run",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Run", "length": 0.5, "loop": true, "speed": 1.2,
     "events": [ {"name": "FootStep", "time": 0.1, "int": 1}, {"name": "FootStep", "normalizedTime": 0.6, "int": 2} ]},
    {"name": "Attack", "length": 0.8, "events": [ {"name": "Hit", "normalizedTime": 0.5, "string": "sword"} ]}
  ],
  "transitions": [
    {"from": "*", "to": "Attack", "conditions": [ {"parameter": "Attack"} ], "duration": 0.1},
    {"from": "Attack", "to": "Idle", "exitTime": 0.9, "duration": 0.1},
    {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "State", "mode": "equals", "threshold": 1} ]}
  ]
})";

TEST(AnimatorControllerJson, ReadsAControllerWithStatesEventsAndTransitions) {
  std::string err;
  auto c = AnimatorController::FromJsonText(kGood, "hero.json", &err);
  ASSERT_TRUE(c) << err;
  // DefaultState() is an index into States(). Run is not the first entry, so a reader that ignored
  // "defaultState" and took state 0 would fail here.
  EXPECT_EQ(c->States()[static_cast<size_t>(c->DefaultState())].name, "Run");
  const auto& run = c->States()[1];
  EXPECT_TRUE(run.loop);
  EXPECT_FLOAT_EQ(run.speed, 1.2f);
  ASSERT_EQ(run.events.size(), 2u);
  EXPECT_NEAR(run.events[1].time, 0.3, 1e-6);  // normalized 0.6 of 0.5 s
  EXPECT_EQ(run.events[1].intParameter, 2);
  EXPECT_EQ(c->States()[2].events[0].stringParameter, "sword");
  EXPECT_EQ(c->Parameters()[0].defaultValue, 1);
  ASSERT_EQ(c->Transitions().size(), 3u);
  // A "from" of "*" is held as -1, which is no valid state index, so code must test for it before
  // indexing States().
  EXPECT_EQ(c->Transitions()[0].from, -1);
  EXPECT_TRUE(c->Transitions()[1].hasExitTime);  // implied by exitTime
  EXPECT_EQ(c->FindState(AnimatorStringToHash("Attack")), 2);
}

struct BadCase {
  const char* json;
  const char* message;  // expected part of the error
};

class AnimatorControllerErrors : public ::testing::TestWithParam<BadCase> {};

// The expected part may sit anywhere in the error, but rfind with position 0 can only match at the
// very start, which pins the label as a prefix.
TEST_P(AnimatorControllerErrors, NameTheEntryAndTheField) {
  std::string err;
  EXPECT_FALSE(AnimatorController::FromJsonText(GetParam().json, "unit.json", &err));
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
  EXPECT_EQ(err.rfind("unit.json: ", 0), 0u) << err;
}

// Messages are raw strings because they quote names and fields. Some rows turn on values: an event
// at 2 s lies outside its 1 s clip. The "lenght" row also lacks a "length", and the misspelling is
// what must be named.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrors,
    ::testing::Values(
        BadCase{"{", "not valid JSON"},
        BadCase{R"({"name":"u","states":[{"name":"Idle","length":0}]})",
                R"(animator controller "u": states[0] "Idle": field "length": must be a positive number)"},
        BadCase{R"({"states":[{"name":"Idle","lenght":1}]})", R"(states[0] "Idle": field "lenght": unknown field)"},
        BadCase{R"({"states":[{"name":"Idle","length":"1"}]})", R"(field "length": must be a number)"},
        BadCase{R"({"states":[{"name":"Idle","length":1},{"name":"Idle","length":1}]})",
                R"(states[1] "Idle": field "name": used by another state)"},
        BadCase{R"({"states":[{"name":"A","length":1,"events":[{"name":"Hit","time":2}]}]})",
                R"(states[0] "A": events[0] "Hit": field "time": must lie within the clip)"},
        BadCase{R"({"states":[{"name":"A","length":1}],"transitions":[{"from":"A","to":"B","exitTime":1}]})",
                R"(transitions[0] ("A" -> "B"): field "to": no state named "B")"},
        BadCase{R"({"parameters":[{"name":"S","type":"float"}],"states":[{"name":"A","length":1}],
                    "transitions":[{"from":"*","to":"A","conditions":[{"parameter":"S","mode":"equals"}]}]})",
                R"(conditions[0] "S": field "mode": does not apply to a float parameter)"},
        BadCase{R"({"states":[{"name":"A","length":1}],"transitions":[{"from":"*","to":"A"}]})",
                R"(field "conditions": a transition without an exit time needs a condition)"},
        BadCase{R"({"parameters":[{"name":"S","type":"string"}],"states":[]})",
                R"(parameters[0] "S": field "type": must be one of)"},
        BadCase{R"({"states":[{"name":"A","length":1}],"defaultState":"B"})",
                R"(field "defaultState": no state named "B")"}));

}  // namespace
