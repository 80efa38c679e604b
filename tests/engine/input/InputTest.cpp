/*
 * Feeds pointer and key events into a world's input and checks what game code sees frame by frame.
 * Injected events wait until the next step, which turns them into touches, key states and an
 * emulated mouse button; they are then read until another step ages them. Down and up states
 * therefore last one frame, and a finished touch stays listed for one frame before it goes. Each
 * world keeps its own queue and state.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
struct InputTest : ::testing::Test {
  void SetUp() override {
    InputSystem::Attach(world);
    // The second call must not add a second input system, which could age the events twice in a
    // frame.
    InputSystem::Attach(world);  // idempotent
  }
  void Frame() { world.Step(1.0f / 60); }
  Input& input() { return Input::Of(world); }
  World world;
};
}  // namespace

TEST_F(InputTest, TouchPhasesOverFrames) {
  input().InjectPointer(3, TouchPhase::Began, {10, 20});
  Frame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).fingerId, 3);
  // The first finger also acts as mouse button 0, so touch input can be read through the mouse
  // calls.
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_TRUE(input().GetMouseButton(0));

  Frame();  // no event: the finger rests
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(input().GetMouseButtonDown(0));

  input().InjectPointer(3, TouchPhase::Moved, {15, 20});
  input().InjectPointer(3, TouchPhase::Moved, {18, 24});
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).position, (Vec2{18, 24}));
  // The two moves merge into one: the position is the last one, and the delta runs from the
  // previous frame, (18 - 10, 24 - 20) = (8, 4).
  EXPECT_EQ(input().GetTouch(0).deltaPosition, (Vec2{8, 4}));
  EXPECT_EQ(input().MousePosition(), (Vec2{18, 24}));

  input().InjectPointer(3, TouchPhase::Ended, {18, 24});
  Frame();
  // The lifted finger is still counted here so that its Ended phase can be read; the next frame
  // drops it.
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  EXPECT_FALSE(input().GetMouseButton(0));

  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_FALSE(input().GetMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameAreNotLost) {
  input().InjectPointer(kMouseFingerId, TouchPhase::Began, {5, 5});
  // Press and release arrive before the same step. The release is held back to the next frame, so
  // game code sees the button and the key down for one whole frame.
  input().InjectPointer(kMouseFingerId, TouchPhase::Ended, {5, 5});
  input().InjectKey('a', true);
  input().InjectKey('a', false);
  Frame();
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_TRUE(input().GetKeyDown('a'));
  EXPECT_TRUE(input().GetKey('a'));
  Frame();
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  EXPECT_TRUE(input().GetKeyUp('a'));
  EXPECT_FALSE(input().GetKey('a'));
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(InputTest, SecondFingerIsNotTheMouseAndCancelEndsWithoutMouseUpOfOther) {
  input().InjectPointer(1, TouchPhase::Began, {0, 0});
  Frame();
  input().InjectPointer(2, TouchPhase::Began, {50, 50});
  Frame();
  ASSERT_EQ(input().TouchCount(), 2);
  EXPECT_FALSE(input().GetMouseButtonDown(0));
  // The mouse stays with finger 1, which was down first, although finger 2 arrived later
  // elsewhere.
  EXPECT_EQ(input().MousePosition(), (Vec2{0, 0}));
  input().InjectPointer(2, TouchPhase::Canceled, {50, 50});
  Frame();
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Canceled);
  // Finger 1 is still down, so cancelling the other finger must not look like a mouse release.
  EXPECT_FALSE(input().GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(input().TouchCount(), 1);
}

TEST_F(InputTest, ScriptedDragPlaysOneStepPerFrame) {
  // Three steps over 30 units give moves to 10, 20 and 30. With the press at 0 and the release at
  // 30 that makes five frames.
  input().InjectDrag({0, 0}, {30, 0}, 3);
  std::vector<TouchPhase> phases;
  std::vector<float> xs;
  while (input().ScriptPending() || input().TouchCount() > 0) {
    Frame();
    // Leaves the loop on a frame without a touch, since reading touch 0 below needs one.
    if (input().TouchCount() == 0) break;
    phases.push_back(input().GetTouch(0).phase);
    xs.push_back(input().GetTouch(0).position.x);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                             TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 30, 30}));
}

// Each world has its own input: what the platform or a test feeds one world never reaches another.
TEST(InputSystemTest, EachWorldHasItsOwnInput) {
  World a, b;
  InputSystem::Attach(a);
  InputSystem::Attach(b);
  // A tap is a press and a release, seen on two successive frames: down after the first step, up
  // after the second.
  Input::Of(a).InjectTap({1, 1});
  Input::Of(b).InjectKey('k', true);
  for (World* w : {&a, &b}) w->Step(1.0f / 60);
  EXPECT_TRUE(Input::Of(a).GetMouseButtonDown(0));
  EXPECT_FALSE(Input::Of(a).GetKey('k'));
  EXPECT_EQ(Input::Of(b).TouchCount(), 0);
  EXPECT_TRUE(Input::Of(b).GetKeyDown('k'));
  a.Step(1.0f / 60);  // stepping one world ages only its own touches and keys
  EXPECT_TRUE(Input::Of(a).GetMouseButtonUp(0));
  // This world was not stepped again, so its key still counts as newly pressed.
  EXPECT_TRUE(Input::Of(b).GetKeyDown('k'));
  EXPECT_FALSE(Input::Of(b).ScriptPending());
}
