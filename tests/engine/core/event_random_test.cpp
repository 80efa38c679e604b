/*
 * Checks event subscriptions that change while the event is being raised, and the ranges and
 * repeatability of the random generator.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(EventTest, TokensUnsubscribeAndRaiseIsSafeDuringChanges) {
  Event<int> ev;
  EXPECT_FALSE(ev.HasListeners());
  int a = 0, b = 0, late = 0;
  // Optional, so the first handler can end or create these subscriptions from inside a raise.
  std::optional<Subscription> subB;
  std::optional<Subscription> subLate;
  Subscription subA = ev.Subscribe([&](int v) {
    a += v;
    subB.reset();  // removes b during the raise: b must not be called after
    // The guard adds the handler only once, although this lambda runs on both raises.
    if (!subLate) subLate = ev.Subscribe([&](int v2) { late += v2; });
  });
  subB = ev.Subscribe([&](int v) { b += v; });
  ev.Raise(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(late, 0) << "a handler added during a raise waits for the next one";
  ev.Raise(2);
  EXPECT_EQ(late, 2);
  subA.Reset();
  subLate.reset();
  EXPECT_FALSE(ev.HasListeners());
}

TEST(EventTest, NoOpStartHasListeners) {
  Event<> ev{Event<>::WithNoOp{}};
  EXPECT_TRUE(ev.HasListeners());
  ev.Raise();
}

TEST(RandomTest, RangesAndDeterminism) {
  Rng a(42), b(42);
  bool sawMax = false;
  for (int i = 0; i < 20000; ++i) {
    int v = a.Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ASSERT_EQ(v, b.Range(0, 5));
    float f = a.Range(-1.0f, 1.0f);
    // The second generator must make the same draws, or the two sequences would drift apart.
    b.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    float u = a.Value();
    b.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    if (v == 4) sawMax = true;
  }
  EXPECT_TRUE(sawMax);
  // An empty or reversed range returns its lower argument.
  EXPECT_EQ(a.Range(3, 3), 3);
  EXPECT_EQ(a.Range(3, 1), 3);
}
