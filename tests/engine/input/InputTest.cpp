/*
 * Injects pointer, key and scripted events, steps a World and checks the state Input then reports.
 * Injected events wait for the next step, which turns them into touches, mouse buttons and keys
 * for that frame. Input's state is static, so the fixture resets it before and after each test,
 * and InputSystem must be attached to the world that is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
struct InputTest : ::testing::Test {
  void SetUp() override {
    Input::Reset();
    InputSystem::Attach(world);
    InputSystem::Attach(world);  // idempotent
  }
  void TearDown() override { Input::Reset(); }
  void Frame() { world.Step(1.0f / 60); }
  World world;
};
}  // namespace

TEST_F(InputTest, TouchPhasesOverFrames) {
  Input::InjectPointer(3, TouchPhase::Began, {10, 20});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Frame();  // no event: the finger rests
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  // Two moves in one frame merge: the last position wins and the delta spans the whole frame,
  // (18,24) - (10,20) = (8,4).
  Input::InjectPointer(3, TouchPhase::Moved, {15, 20});
  Input::InjectPointer(3, TouchPhase::Moved, {18, 24});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{18, 24}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{8, 4}));
  EXPECT_EQ(Input::MousePosition(), (Vec2{18, 24}));

  // An ended touch stays listed for the one frame that reports its end, and is dropped by the
  // next.
  Input::InjectPointer(3, TouchPhase::Ended, {18, 24});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameAreNotLost) {
  Input::InjectPointer(kMouseFingerId, TouchPhase::Began, {5, 5});
  // The release is held over to the next frame, so a quick press still shows one frame down and
  // one frame up.
  Input::InjectPointer(kMouseFingerId, TouchPhase::Ended, {5, 5});
  Input::InjectKey('a', true);
  Input::InjectKey('a', false);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown('a'));
  EXPECT_TRUE(Input::GetKey('a'));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp('a'));
  EXPECT_FALSE(Input::GetKey('a'));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SecondFingerIsNotTheMouseAndCancelEndsWithoutMouseUpOfOther) {
  Input::InjectPointer(1, TouchPhase::Began, {0, 0});
  Frame();
  Input::InjectPointer(2, TouchPhase::Began, {50, 50});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // The mouse follows the first finger, which has not moved from the origin.
  EXPECT_EQ(Input::MousePosition(), (Vec2{0, 0}));
  Input::InjectPointer(2, TouchPhase::Canceled, {50, 50});
  Frame();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, ScriptedDragPlaysOneStepPerFrame) {
  Input::InjectDrag({0, 0}, {30, 0}, 3);
  std::vector<TouchPhase> phases;
  std::vector<float> xs;
  while (Input::ScriptPending() || Input::TouchCount() > 0) {
    Frame();
    // The frame after Ended leaves no touch, so index 0 may not be read.
    if (Input::TouchCount() == 0) break;
    phases.push_back(Input::GetTouch(0).phase);
    xs.push_back(Input::GetTouch(0).position.x);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                             TouchPhase::Moved, TouchPhase::Ended}));
  // Three moves over 30 units give 10 each; Ended repeats the last position.
  EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30, 30}));
}

TEST(InputSystemTest, ReattachesToANewWorld) {
  Input::Reset();
  for (int i = 0; i < 2; ++i) {
    World world;
    InputSystem::Attach(world);
    Input::InjectTap({1, 1});
    world.Step(1.0f / 60);
    // A tap has come and gone within three steps, so the second pass starts without a touch.
    EXPECT_EQ(Input::TouchCount(), 1) << "world " << i;
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::TouchCount(), 0);
  }
}
