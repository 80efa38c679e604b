/*
 * Tests the tween engine by stepping a world frame by frame and reading the values that tweens
 * write into local variables. A tween reads its start through a getter, writes through a setter,
 * and advances in world.Step once a TweenManager is attached to that world. Time is cut into
 * frames of 1/64 second, so checkpoints fall exactly on frames and end values can be compared with
 * ==. A tween that has completed or been killed leaves a handle that reports itself inactive. Many
 * lambdas capture locals by reference, so a tween must not be stepped after its variables are
 * gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LogSink.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary, so times add up exactly

struct TweenTest : ::testing::Test {
  void SetUp() override {
    TweenManager::Attach(world);
    TweenManager::Attach(world);  // idempotent: a second system would double the speed
  }
  void TearDown() override {
    Time::Of(world).SetTimeScale(1.0f);
  }
  // Adding 0.5 rounds to the nearest whole number of frames instead of cutting down: 0.25 s is 16
  // frames, and 0.25f - kDt is 15.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.Step(kDt);
  }
  // Holds v by reference, so v must outlive the tween. Linear easing makes a value halfway through
  // the time lie halfway between the ends, which keeps the expected numbers easy to work out.
  Tweener Linear(float& v, float to, float d) {
    return Tween::To(world, [&v] { return v; }, [&v](float x) { v = x; }, to, d).SetEase(Ease::Linear);
  }
  World world;
};

}  // namespace

TEST(EaseTest, ValuesAndExactEnds) {
  struct Case { Ease ease; float t, expected; };
  // The expected values follow from the usual formulas. InOutSine at 1/3 is (1 - cos 60°) / 2 =
  // 0.25, InExpo at 0.5 is 2^-5 = 1/32, and OutBounce first touches 1 at 1/2.75. InBack is
  // negative at 0.5 because it pulls back before it moves forward.
  const Case cases[] = {
      {Ease::InOutSine, 1.0f / 3, 0.25f}, {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuint, 0.5f, 1.0f / 32}, {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 1.0f / 32},    {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::InOutCirc, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
  // Walks the enum up to Custom, whose curve comes from the caller. An ease added after Custom
  // would not be covered. The ends are compared exactly, with no tolerance, even for eases that
  // overshoot.
  for (int e = 0; e < static_cast<int>(Ease::Custom); ++e) {
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
  }
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots in between
  EXPECT_NEAR(EaseCurve::Linear().Evaluate(0.25f), 0.25f, 1e-6f);
  // The first two numbers of a key are its time and its value. Past the last key the curve holds
  // that key's value, so 2.0 gives 1.
  EaseCurve bump({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 2.0f);
  EXPECT_FLOAT_EQ(bump.Evaluate(2.0f), 1.0f);
}

TEST_F(TweenTest, ReachesTheEndValueExactly) {
  float v = 0.1f;
  int completes = 0, kills = 0;
  // Elastic easing swings past the end, and 0.1f + (0.3f - 0.1f) need not round to 0.3f. The exact
  // comparison at the end therefore asks for the end value itself.
  Tweener t = Tween::To(world, [&] { return v; }, [&](float x) { v = x; }, 0.3f, 1.0f)
                  .SetEase(Ease::InOutElastic)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
  Run(0.5f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  Run(0.5f);
  EXPECT_EQ(v, 0.3f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
  t.Kill();  // stale handle: nothing happens
  // Chained setters on a stale handle must do nothing as well, and must not bring the tween back.
  t.SetLoops(3).Restart();
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(Tween::TotalActive(world), 0);
}

TEST_F(TweenTest, ValueTypes) {
  Vec2 a;
  Color c = Color::Black();
  int n = 0;
  Quat q;
  Tween::To(world, [&] { return a; }, [&](Vec2 v) { a = v; }, Vec2{2, -4}, 1).SetEase(Ease::Linear);
  Tween::To(world, [&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 1).SetEase(Ease::Linear);
  Tween::To(world, [&] { return q; }, [&](Quat v) { q = v; }, Quat::Euler(0, 90, 0), 1).SetEase(Ease::Linear);
  std::vector<int> seen;
  // A virtual tween has no getter: it takes its start value as an argument and hands each value to
  // the callback.
  Tween::Virtual(world, 0, 10, 1, [&](int v) { n = v; seen.push_back(v); }).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(n, 2);  // 2.5 rounds to even
  Run(0.25f);
  // At 0.5 s every type is halfway. Black has alpha 1 and clear has alpha 0, hence 0.5 for the
  // colour.
  EXPECT_EQ(a, (Vec2{1, -2}));
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_LT(Quat::Angle(q, Quat::Euler(0, 45, 0)), 0.01f);
  Run(0.25f);
  EXPECT_EQ(n, 8);  // 7.5 rounds to even
  Run(0.25f);
  EXPECT_EQ(a, (Vec2{2, -4}));
  EXPECT_EQ(c, Color::Clear());
  EXPECT_EQ(q, Quat::Euler(0, 90, 0));
  EXPECT_EQ(n, 10);
}

TEST_F(TweenTest, LoopsEndOnTheRightValue) {
  struct Case { LoopType type; int loops; float midTime, midValue, finalValue; };
  // Each leg lasts 0.5 s. At 0.75 s a Restart tween is halfway through its second leg, at 0.5,
  // while an Incremental one has added that to the finished leg, giving 1.5. At 0.625 s a Yoyo is
  // a quarter of the way back, at 0.75. An even number of Yoyo legs ends at the start value, an
  // odd number at the end value.
  const Case cases[] = {
      {LoopType::Restart, 3, 0.75f, 0.5f, 1.0f},
      {LoopType::Yoyo, 2, 0.625f, 0.75f, 0.0f},
      {LoopType::Yoyo, 3, 0.625f, 0.75f, 1.0f},
      {LoopType::Incremental, 3, 0.75f, 1.5f, 3.0f},
  };
  for (const Case& c : cases) {
    float v = 0;
    int steps = 0, completes = 0;
    // The step callback counts every leg, the last one included, so it fires as often as there are
    // loops, while OnComplete fires once.
    Linear(v, 1, 0.5f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Run(c.midTime);
    EXPECT_FLOAT_EQ(v, c.midValue) << c.loops;
    Run(0.5f * c.loops - c.midTime);
    EXPECT_EQ(v, c.finalValue) << c.loops;
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tween::TotalActive(world), 0);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  float v = 0;
  int completes = 0;
  Tweener t = Linear(v, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Run(10.25f);  // 20 legs and a half
  EXPECT_FLOAT_EQ(v, 0.5f);
  t.Complete();  // endless tweens cannot complete
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(t.CompletedLoops(), 20);
  // Asking an endless tween to complete on the way out still only kills it: the value stays where
  // it was and OnComplete is not called.
  t.Kill(true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, KillVersusComplete) {
  // The lambdas in the table capture nothing, so they convert to plain function pointers.
  struct Case { const char* name; void (*act)(Tweener&); float value; int completes; };
  const Case cases[] = {
      {"Kill", [](Tweener& t) { t.Kill(); }, 0.25f, 0},
      {"Kill(true)", [](Tweener& t) { t.Kill(true); }, 1.0f, 1},
      {"Complete", [](Tweener& t) { t.Complete(); }, 1.0f, 1},
  };
  for (const Case& c : cases) {
    float v = 0;
    int completes = 0, kills = 0;
    Tweener t = Linear(v, 1, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(0.25f);
    c.act(t);
    EXPECT_FLOAT_EQ(v, c.value) << c.name;
    EXPECT_EQ(completes, c.completes) << c.name;
    // All three ways out raise OnKill once, since completing also retires the tween.
    EXPECT_EQ(kills, 1) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
    // Runs on to show that a retired tween writes nothing more.
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, c.value) << c.name;
  }
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
  // Only the addresses of these two serve as targets; their values are never read.
  int a = 0, b = 0;
  float x = 0, y = 0, z = 0;
  Linear(x, 1, 1).SetTarget(&a);
  Linear(y, 1, 1).SetTarget(&a);
  Linear(z, 1, 1).SetTarget(&b);
  Run(0.5f);
  EXPECT_TRUE(Tween::IsTweening(world, &a));
  // The result is the number of tweens hit. Kill leaves x and y at 0.5, whereas Complete takes z
  // to its end.
  EXPECT_EQ(Tween::Kill(world, &a), 2);
  EXPECT_FALSE(Tween::IsTweening(world, &a));
  EXPECT_EQ(Tween::Complete(world, &b), 1);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(z, 1.0f);

  Transform& tr = world.CreateObject("box")->transform();
  DOMove(tr, {4, 0, 0}, 1);
  DOScale(tr, 2, 1);
  Run(0.25f);
  // Neither tween was given a target here, yet both are found through the transform they move.
  EXPECT_EQ(DOComplete(tr), 2);
  EXPECT_EQ(tr.Position(), (Vec3{4, 0, 0}));
  EXPECT_EQ(tr.LocalScale(), (Vec3{2, 2, 2}));
  DOLocalMoveX(tr, 0, 1);
  EXPECT_EQ(DOKill(tr), 1);
  EXPECT_EQ(Tween::TotalActive(world), 0);
}

TEST_F(TweenTest, DestroyedLinkStopsQuietly) {
  GameObject* go = world.CreateObject("linked");
  float v = 0;
  int sets = 0, callbacks = 0;
  Tweener t = Tween::To(world, [&] { return v; }, [&](float x) { v = x; ++sets; }, 1.0f, 1.0f)
                  .SetLink(go)
                  .OnUpdate([&] { ++callbacks; })
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
  // Has no SetLink, but must stop too when the object is destroyed, since its setter would
  // otherwise write to a transform that is gone.
  Tweener move = DOMove(go->transform(), {1, 1, 1}, 1);
  Run(0.25f);
  // Taken before the destruction so that a late write or a callback, OnKill included, would show
  // as a difference.
  int setsBefore = sets, callbacksBefore = callbacks;
  world.Destroy(go);
  Run(1.0f);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(callbacks, callbacksBefore);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, DelayStartsFromTheValueAtTheStart) {
  float v = 0;
  int starts = 0;
  Linear(v, 1, 0.5f).SetDelay(0.5f).OnStart([&] { ++starts; });
  Run(0.25f);
  EXPECT_EQ(starts, 0);
  v = 7;  // changed during the delay: the tween starts from here
  // The extra frame carries the clock past the end of the delay, and the next Run is a frame
  // shorter to make up for it. In total 0.75 s have passed, half of the tween's own 0.5 s, so v is
  // halfway from 7 to 1.
  Run(0.25f + kDt);
  EXPECT_EQ(starts, 1);
  Run(0.25f - kDt);
  EXPECT_FLOAT_EQ(v, 4.0f);
  Run(0.25f);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(starts, 1);

  // A restarted tween waits out its delay again at its start value, without updates.
  float r = 0;
  int updates = 0;
  Tweener t = Linear(r, 1, 0.5f).SetDelay(0.5f).SetAutoKill(false).OnUpdate([&] { ++updates; });
  Run(0.75f);
  EXPECT_FLOAT_EQ(r, 0.5f);
  t.Restart();
  updates = 0;
  // Restart put the clock back before the delay, so 0.25 s still lies inside it.
  Run(0.25f);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(updates, 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(r, 0.5f);
  t.Kill();

  int calls = 0;
  Tween::DelayedCall(world, 0.5f, [&] { ++calls; });
  Run(0.5f - kDt);
  EXPECT_EQ(calls, 0);
  // Runs well past the due time to show that the call happens once and does not repeat.
  Run(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ZeroTimeScaleStopsOnlyScaledTweens) {
  float scaled = 0, unscaled = 0;
  Linear(scaled, 1, 0.5f);
  // SetUpdate(true) puts the tween on unscaled time.
  Linear(unscaled, 1, 0.5f).SetUpdate(true);
  Time::Of(world).SetTimeScale(0);
  Run(1.0f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  // The finished tween is gone. The scaled one stands still but still counts as playing, because
  // it was not paused.
  EXPECT_EQ(Tween::TotalPlaying(world), 1);
  Time::Of(world).SetTimeScale(2);
  // At scale 2 these 0.25 s make up the full 0.5 s of the scaled tween.
  Run(0.25f);
  EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, PauseRestartRelativeAndFrom) {
  float v = 0;
  Tweener t = Linear(v, 1, 1);
  Run(0.25f);
  t.Pause();
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Run(0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  t.Restart();
  // No frame has run since Restart, so it must write the start value itself.
  EXPECT_EQ(v, 0.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  t.Kill();

  Transform& tr = world.CreateObject("riser")->transform();
  tr.SetPosition({0, 3, 0});
  // Relative makes the 2 a distance, so the end is 3 + 2 = 5.
  DOMoveY(tr, 2, 0.5f).SetRelative();
  float w = 2;
  // From swaps the ends: w jumps to 5 and runs back to the 2 it held before.
  Linear(w, 5, 0.5f).From();
  EXPECT_EQ(w, 5.0f);  // From applies at once
  Run(0.5f);
  EXPECT_EQ(tr.Position().y, 5.0f);
  EXPECT_EQ(w, 2.0f);
}

TEST_F(TweenTest, RotationModes) {
  // The three cases that turn by 360 degrees end where they started, so only the half column
  // proves that a turn took place. LocalAxisAdd spins about the object's own axis, WorldAxisAdd
  // about the world's.
  struct Case { RotateMode mode; Vec3 start, end; Quat half, final; };
  const Case cases[] = {
      // Fast turns the short way round: 270 degrees is -90.
      {RotateMode::Fast, {0, 0, 0}, {0, 270, 0}, Quat::Euler(0, -45, 0), Quat::Euler(0, 270, 0)},
      {RotateMode::FastBeyond360, {0, 0, 0}, {0, 360, 0}, Quat::Euler(0, 180, 0), Quat::Euler(0, 360, 0)},
      {RotateMode::LocalAxisAdd, {0, 90, 0}, {0, 0, 360}, Quat::Euler(0, 90, 180), Quat::Euler(0, 90, 0)},
      {RotateMode::WorldAxisAdd, {0, 0, 30}, {0, 360, 0}, Quat::Euler(0, 180, 30), Quat::Euler(0, 0, 30)},
  };
  for (const Case& c : cases) {
    Transform& tr = world.CreateObject("spinner")->transform();
    tr.SetLocalEulerAngles(c.start);
    DOLocalRotate(tr, c.end, 1, c.mode).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_LT(Quat::Angle(tr.LocalRotation(), c.half), 0.05f) << static_cast<int>(c.mode);
    Run(0.5f);
    EXPECT_LT(Quat::Angle(tr.LocalRotation(), c.final), 0.01f) << static_cast<int>(c.mode);
  }
}

// The frame loop's short path for running tweens must give exactly what the general walk gives; a tween
// inside a sequence always takes the general walk.
TEST_F(TweenTest, ShortPathMatchesTheGeneralWalk) {
  struct Case { Ease ease; LoopType type; int loops; float delay; bool stepCalls; };
  const Case cases[] = {
      {Ease::Linear, LoopType::Restart, 1, 0, true},         {Ease::OutQuad, LoopType::Yoyo, 4, 0.1f, true},
      {Ease::InOutSine, LoopType::Incremental, 3, 0, true},  {Ease::OutBack, LoopType::Yoyo, 1, 0.2f, true},
      {Ease::Custom, LoopType::Restart, 3, 0, true},         {Ease::OutQuad, LoopType::Yoyo, 4, 0.1f, false},
      {Ease::Linear, LoopType::Incremental, 3, 0, false},    {Ease::Custom, LoopType::Restart, 3, 0.05f, false},
  };
  for (const Case& c : cases) {
    float alone = 0, nested = 0;
    int aloneSteps = 0, nestedSteps = 0;
    // Builds the same tween twice, so being inside a sequence is the only difference. 0.37 s is
    // 22.2 frames of 1/60 s, which makes loops end in the middle of a frame, where leftover time
    // has to be carried into the next leg.
    auto make = [&](float& v, int& steps) {
      Tweener t = Tween::To(world, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.37f).SetLoops(c.loops, c.type).SetDelay(c.delay);
      if (c.stepCalls) t.OnStepComplete([&steps] { ++steps; });
      if (c.ease == Ease::Custom) t.SetEase([](float x) { return x * x * x; });
      else t.SetEase(c.ease);
      return t;
    };
    Tweener a = make(alone, aloneSteps), b = make(nested, nestedSteps);
    Tween::Sequence(world).Append(b);
    // 120 frames are 2 s, enough for the longest case: a 0.1 s delay and four legs of 0.37 s make
    // 1.58 s.
    for (int frame = 0; frame < 120; ++frame) {
      world.Step(1.0f / 60);
      // Compared after every frame and without a tolerance, so the two paths may not differ even
      // by rounding.
      ASSERT_EQ(alone, nested) << "case " << &c - cases << " frame " << frame;
      ASSERT_EQ(aloneSteps, nestedSteps) << "case " << &c - cases << " frame " << frame;
      if (a.IsActive() && b.IsActive()) {
        ASSERT_EQ(a.CompletedLoops(), b.CompletedLoops()) << "case " << &c - cases << " frame " << frame;
      }
    }
    if (c.stepCalls) {
      EXPECT_EQ(aloneSteps, c.loops);
    }
    EXPECT_FALSE(a.IsActive());
    // The setters refer to locals of this loop pass, so nothing may stay alive into the next one.
    Tween::KillAll(world);
  }
}

TEST_F(TweenTest, SequenceTiming) {
  float x = 0, y = 0, z = 0;
  std::vector<std::string> log;
  Sequence s = Tween::Sequence(world);
  // The timeline is: x from 0 to 1 s, y beside it until 0.5, a gap until 1.5, then x again until
  // 2.0. The z tween runs from 0.25 to 0.75, and the inserted callback sits at 1.0. Insert places
  // by absolute time, so the last Append still begins at 1.5.
  s.Append(Linear(x, 1, 1))
      .Join(Linear(y, 1, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("appended@1.5"); })
      .Insert(0.25f, Linear(z, 1, 0.5f))
      .InsertCallback(1.0f, [&] { log.push_back("inserted@1.0"); })
      .Append(Linear(x, 2, 0.5f))
      .OnComplete([&] { log.push_back("complete"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_FLOAT_EQ(z, 0.5f);
  EXPECT_TRUE(log.empty());
  Run(0.5f);
  EXPECT_EQ(log, std::vector<std::string>{"inserted@1.0"});
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(z, 1.0f);
  Run(0.75f);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FLOAT_EQ(x, 1.5f);  // the last tween started from where the first ended
  Run(0.25f);
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"inserted@1.0", "appended@1.5", "complete"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tween::TotalActive(world), 0);
}

TEST_F(TweenTest, SequenceLoopsAndPrepend) {
  float v = 0;
  int calls = 0;
  // One pass lasts 0.5 s and ends with the callback. At 0.75 s the second pass is half done, so v
  // is 0.5 and one call has been made.
  Tween::Sequence(world).Append(Linear(v, 1, 0.5f)).AppendCallback([&] { ++calls; }).SetLoops(3, LoopType::Restart);
  Run(0.75f);
  EXPECT_FLOAT_EQ(v, 0.5f);  // restarted from the start value
  EXPECT_EQ(calls, 1);
  Run(0.75f);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(calls, 3);

  float w = 0;
  // Prepending pushes the tween that is already there to 0.5–1.0 s. Duration(false) leaves the
  // loops out and gives 1.0. On the way back, 1.25 s mirrors 0.75 s, so w is 0.5 at both
  // checkpoints.
  Sequence yoyo = Tween::Sequence(world).Append(Linear(w, 1, 0.5f)).PrependInterval(0.5f).SetLoops(2, LoopType::Yoyo);
  EXPECT_FLOAT_EQ(yoyo.Duration(false), 1.0f);
  Run(0.75f);
  EXPECT_FLOAT_EQ(w, 0.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(w, 0.5f);  // on the way back
  Run(0.75f);
  EXPECT_EQ(w, 0.0f);
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTest, ShakeEndsWhereItStarted) {
  auto shakeAt = [&](uint64_t seed, float t, bool rotation) {
    // Seeded before the shake is created, because its random values come from this world's
    // generator.
    Random::Of(world).InitState(seed);
    Transform& tr = world.CreateObject("shaken")->transform();
    tr.SetLocalPosition({1, 2, 3});
    tr.SetLocalEulerAngles({0, 30, 0});
    Vec3 startPos = tr.LocalPosition();
    Quat startRot = tr.LocalRotation();
    if (rotation) DOShakeRotation(tr, 0.5f, Vec3{0, 0, 45}, 9, 90, true);
    else DOShakePosition(tr, 0.5f, 1.0f, 10, 90, true);
    Run(t);
    Vec3 mid = rotation ? tr.LocalEulerAngles() : tr.LocalPosition();
    // Together with the first Run this passes the 0.5 s duration, so the shake has ended. Position
    // and rotation are both compared exactly, whichever of them was shaken.
    Run(0.5f);
    EXPECT_EQ(tr.LocalPosition(), startPos);
    EXPECT_EQ(tr.LocalRotation(), startRot);
    return mid;
  };
  for (bool rotation : {false, true}) {
    Vec3 a = shakeAt(5, 0.125f, rotation), b = shakeAt(5, 0.125f, rotation), c = shakeAt(6, 0.125f, rotation);
    EXPECT_EQ(a, b);  // seeded: the same shake
    EXPECT_NE(a, c);
  }
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  float a = 0, b = 0, c = 0;
  int bKills = 0, aCompletes = 0;
  Tweener tb;
  // Created before tb is assigned, so it updates first in each frame. The callback below captures
  // tb by reference and sees the tween assigned on the next line.
  Tweener ta = Linear(a, 1, 0.5f);
  tb = Linear(b, 1, 1).OnKill([&] { ++bKills; });
  ta.OnUpdate([&] {
    if (a >= 0.25f) tb.Kill();  // a later tween, killed before its own update this frame
  });
  ta.OnComplete([&] {
    ++aCompletes;
    Linear(c, 1, 0.25f);  // a chained tween, moving from the next frame
    EXPECT_EQ(c, 0.0f);
  });
  Run(0.25f);
  // a covers its range in 0.5 s and reaches 0.25 on frame 8. By then b has had 7 updates, which is
  // 7/64 = 0.125 - 1/64.
  EXPECT_FLOAT_EQ(b, 0.125f - kDt);  // killed on the frame a reached 0.25
  EXPECT_EQ(bKills, 1);
  // The chained tween begins when a completes at 0.5 s and lasts 16 frames, so it finishes on the
  // last frame of this Run.
  Run(0.5f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(aCompletes, 1);

  // A tween that completes or kills itself, and one that kills everything.
  float d = 0, e = 0, f = 0;
  int dCompletes = 0, kills = 0;
  Tweener td = Linear(d, 1, 1).OnComplete([&] { ++dCompletes; });
  td.OnUpdate([&] { if (d >= 0.5f) td.Complete(); });
  Tweener te = Linear(e, 1, 1).OnKill([&] { ++kills; });
  // Kills everything, itself included, from inside its own update. On that frame d has already
  // completed and f has not yet moved, so f stops one frame short of 0.5 and kills counts just e
  // and f.
  te.OnUpdate([&] { if (e >= 0.5f) Tween::KillAll(world); });
  Linear(f, 1, 1).OnKill([&] { ++kills; });
  Run(1.0f);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(dCompletes, 1);
  EXPECT_FLOAT_EQ(e, 0.5f);
  EXPECT_FLOAT_EQ(f, 0.5f - kDt);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(Tween::TotalActive(world), 0);
}

TEST_F(TweenTest, CapacityGrowthIsLoggedOnce) {
  int warnings = 0;
  // Counts only warnings that mention tweens, so that other log output cannot disturb the result.
  LogSink capture([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Warning && m.find("Tweens") != std::string_view::npos) ++warnings;
  });
  // Room for two tweens while six are started: the storage has to grow, but only one warning may
  // appear.
  Tween::SetCapacity(world, 2, 1);
  std::vector<float> values(6, 0.0f);
  // Iterates by reference because each tween keeps the address of its element. The vector must not
  // be resized while they run.
  for (float& v : values) Linear(v, 1, 0.25f);
  Run(0.25f);
  for (float v : values) EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(warnings, 1);
  Tween::SetCapacity(world, 500, 50);
}

TEST(TweenWorldTest, EachWorldRunsItsOwnTweens) {
  int calls = 0;
  float a = 0, b = 0;
  // Declared outside the block so that the handle outlives the world its tween belongs to.
  TweenHandle kept;
  {
    World one, two;
    TweenManager::Attach(one);
    TweenManager::Attach(two);
    Tween::To(one, [&] { return a; }, [&](float x) { a = x; }, 1.0f, 1).SetEase(Ease::Linear).SetTarget(&a);
    // Uses &a as its target on purpose, the same address as in the first world, to show that a
    // kill by target stays within one world.
    Tween::To(two, [&] { return b; }, [&](float x) { b = x; }, 1.0f, 1).SetEase(Ease::Linear).SetTarget(&a);
    // Both callbacks feed the same counter, so its final zero covers the call and the kill alike.
    kept = Tween::DelayedCall(two, 1, [&] { ++calls; }).OnKill([&] { ++calls; });
    for (int i = 0; i < 32; ++i) one.Step(kDt);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);  // stepping one world leaves the other's tweens where they are
    EXPECT_EQ(Tween::TotalActive(one), 1);
    EXPECT_EQ(Tween::TotalActive(two), 2);
    EXPECT_EQ(Tween::Kill(one, &a), 1);  // the same target in the other world is not touched
    EXPECT_TRUE(Tween::IsTweening(two, &a));
    for (int i = 0; i < 16; ++i) two.Step(kDt);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_TRUE(kept.IsActive());
  }
  // The world went with its tweens: no callbacks, and the handle kept finds nothing.
  EXPECT_FALSE(kept.IsActive());
  // Asking for completion through a dead handle must not run the delayed call either.
  kept.Kill(true);
  EXPECT_EQ(calls, 0);
  World later;  // a new world's tweens are not reached through an old handle
  TweenManager::Attach(later);
  Tween::DelayedCall(later, 1, [] {});
  EXPECT_FALSE(kept.IsActive());
}
