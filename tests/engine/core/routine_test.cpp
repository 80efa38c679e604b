/*
 * Runs coroutine routines on a component and checks when they resume and when they end. A routine
 * runs at once up to its first wait; after that only world steps carry it on, so the tests count
 * frames of 1/60 s to measure waits. Its life is tied to the owner: disabling or destroying that
 * ends it. Results come back through references to locals of the test, which must outlive the
 * routine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class Host : public Component {};

Routine WaitThenMark(float s, int& mark) {
  co_await Wait::Seconds(s);
  mark = 1;
}

Routine Child(std::vector<int>& out) {
  out.push_back(2);
  co_await Wait::NextFrame();
  out.push_back(3);
}

Routine Parent(std::vector<int>& out) {
  out.push_back(1);
  co_await Child(out);
  out.push_back(4);
}

struct RoutineTest : ::testing::Test {
  void TearDown() override { Time::Of(world).SetTimeScale(1.0f); }
  // Declared before host, because members are initialised in this order and host is created in
  // this world.
  World world;
  Host* host = world.CreateObject("host")->AddComponent<Host>();
};
}  // namespace

// A wait of 1 s under different time scales, stepped in 1/60 s real frames.
TEST_F(RoutineTest, SecondsFollowTimeScale) {
  struct Case { float scale; int framesUntilDone; };
  for (Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.0f, -1}}) {
    Time::Of(world).SetTimeScale(c.scale);
    int mark = 0;
    host->StartRoutine(WaitThenMark(1.0f, mark));
    int frames = 0;
    // The cap of 200 frames ends the loop for scale 0, where the mark never comes. At scale 2 each
    // frame counts 2/60 s, so 1 s takes 30 frames.
    while (!mark && frames < 200) { world.Step(1.0f / 60); ++frames; }
    if (c.framesUntilDone < 0) {
      EXPECT_EQ(mark, 0) << "time scale 0 never ends a scaled wait";
      // The waiting routine holds a reference to mark, which dies with this pass of the loop, so
      // it must not be left waiting.
      host->StopAllRoutines();
    } else {
      EXPECT_NEAR(frames, c.framesUntilDone, 1) << "scale " << c.scale;
    }
  }
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
  Time::Of(world).SetTimeScale(0.0f);
  bool done = false;
  // The flag is passed as a parameter, not captured: a coroutine keeps its parameters in its own
  // frame, while captures would vanish with the temporary lambda at the end of this statement.
  host->StartRoutine([](bool& d) -> Routine { co_await Wait::RealtimeSeconds(0.5f); d = true; }(done));
  // Half a second is 30 frames; the 31st allows for rounding.
  for (int i = 0; i < 31 && !done; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEnd) {
  std::vector<int> out;
  host->StartRoutine(Parent(out));
  EXPECT_EQ(out, (std::vector<int>{1, 2}));  // runs at once up to the first wait
  // One step resumes the child, and its end lets the parent go on within the same step.
  world.Step(1.0f / 60);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, DisablingTheOwnerEndsItsRoutines) {
  int mark = 0;
  RoutineHandle h = host->StartRoutine(WaitThenMark(0.1f, mark));
  EXPECT_TRUE(world.Get<RoutineScheduler>().IsRunning(h));
  host->gameObject().SetActive(false);
  EXPECT_FALSE(world.Get<RoutineScheduler>().IsRunning(h));
  host->gameObject().SetActive(true);
  // Twenty frames are 0.33 s, well past the 0.1 s wait, so a routine revived by the reactivation
  // would have set the mark.
  for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(mark, 0);
  EXPECT_FALSE(host->StartRoutine(Routine{}));
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
  int steps = 0;
  host->StartRoutine([](Host* h, int& s) -> Routine {
    ++s;
    co_await Wait::NextFrame();
    ++s;
    // Destruction is deferred, so the routine safely reaches its next wait; it is dropped there
    // and never resumed.
    h->world().Destroy(&h->gameObject());
    co_await Wait::NextFrame();
    ++s;  // never reached: the owner is gone
  }(host, steps));
  for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(world.Get<RoutineScheduler>().Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameAndConditions) {
  std::vector<std::string> order;
  bool flag = false;
  host->StartRoutine([](std::vector<std::string>& o, bool& f) -> Routine {
    co_await Wait::EndOfFrame();
    o.push_back("eof");
    co_await Wait::Until([&f] { return f; });
    o.push_back("until");
  }(order, flag));
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  // The second step finds the flag still false, so the condition keeps the routine waiting.
  EXPECT_EQ(order, (std::vector<std::string>{"eof"}));
  flag = true;
  world.Step(1.0f / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"eof", "until"}));
}
