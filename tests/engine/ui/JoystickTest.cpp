/*
 * A floating joystick is driven by injected touches and its value, knob and base are read back
 * after each frame. SetUp builds the touch area with the base inside it and the knob inside the
 * base, then hands both to the Joystick on the area. Touch positions are in screen pixels while
 * anchored positions are in canvas units, so the screen's scale enters into the expected values.
 */
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

using namespace uitest;

namespace {
struct JoystickTest : UiFixture {
  void SetUp() override {
    UiFixture::SetUp();
    // The lower half of the screen is the joystick's area; the base has a 150-unit radius.
    RectTransform* area = Add("JoystickArea", nullptr, {0.5f, 0}, {});
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 0.5f};
    area->sizeDelta = {};
    // The clear image draws nothing visible but gives the area a graphic for touches to hit.
    area->gameObject().AddComponent<Image>()->color = Color::Clear();
    RectTransform* base = Add("Base", &area->transform(), {0.5f, 0.3f}, {300, 300});
    base->gameObject().AddComponent<Image>(SpriteShape::Ring);
    RectTransform* knob = Add("Knob", &base->transform(), {0.5f, 0.5f}, {120, 120});
    knob->gameObject().AddComponent<Image>(SpriteShape::Circle);
    stick = area->gameObject().AddComponent<Joystick>();
    stick->background = base;
    stick->handle = knob;
    stick->deadZone = 0.1f;
    // Kept before any touch, because the base moves under the finger and must return here on
    // release.
    home = base->anchoredPosition;
    baseRt = base;
    knobRt = knob;
  }
  Joystick* stick = nullptr;
  RectTransform* baseRt = nullptr;
  RectTransform* knobRt = nullptr;
  Vec2 home;
};
}  // namespace

TEST_F(JoystickTest, InjectedDragMovesTheValueAndReleaseResets) {
  Screen::Of(world).SetSize(720, 1280);  // 2/3 scale: the base's radius is 100 pixels
  const Vec2 down{200, 300};
  Input::Of(world).InjectPointer(0, TouchPhase::Began, down);
  Frame();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_NEAR(baseRt->Position().x, down.x, 0.01f);  // floating: the base jumps under the finger
  EXPECT_NEAR(baseRt->Position().y, down.y, 0.01f);
  EXPECT_EQ(stick->Horizontal(), 0);

  struct Step { Vec2 to; float h, v; };
  // Each value is measured from the down point, not from the previous step: 250 - 200 = 50 pixels
  // of 100 gives 0.5, not rescaled for the dead zone. The last step is (-100, 100), longer than
  // the radius, so it is cut to length 1 and each axis becomes 0.7071.
  const Step steps[] = {
      {{205, 300}, 0, 0},          // 0.05 of the radius: inside the dead zone
      {{250, 300}, 0.5f, 0},       // half way right
      {{200, 220}, 0, -0.8f},      // down
      {{600, 300}, 1, 0},          // past the edge: clamped to length 1
      {{100, 400}, -0.7071f, 0.7071f},
  };
  std::vector<Vec2> seen;
  auto sub = stick->onDrag.Subscribe([&](Vec2 d) { seen.push_back(d); });
  for (const Step& s : steps) {
    Input::Of(world).InjectPointer(0, TouchPhase::Moved, s.to);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), s.h, 1e-3f) << s.to.x << "," << s.to.y;
    EXPECT_NEAR(stick->Vertical(), s.v, 1e-3f) << s.to.x << "," << s.to.y;
  }
  // onDrag fires once per move, including the one inside the dead zone.
  EXPECT_EQ(seen.size(), std::size(steps));
  // The knob sits at the value times the base's radius.
  EXPECT_NEAR(knobRt->anchoredPosition.x, -0.7071f * 150, 0.1f);

  Input::Of(world).InjectPointer(0, TouchPhase::Ended, {100, 400});
  Frame();
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
  EXPECT_EQ(baseRt->anchoredPosition, home);
}

TEST_F(JoystickTest, ScriptedDragFromTheBotAndHorizontalOnly) {
  stick->axisOptions = AxisOptions::Horizontal;
  Input::Of(world).InjectDrag({540, 400}, {640, 500}, 5);
  // The peak is kept because the scripted drag releases by itself and the value then falls back to
  // 0.
  float maxH = 0;
  for (int i = 0; i < 6; ++i) {
    Frame();
    maxH = std::max(maxH, stick->Horizontal());
    EXPECT_EQ(stick->Vertical(), 0);
  }
  // Here the radius is 150 pixels and the drag goes 100 to the right; its 100 upwards is dropped.
  EXPECT_NEAR(maxH, 100.0f / 150.0f, 1e-3f);
  Frames(2);
  EXPECT_EQ(stick->Horizontal(), 0);
}

TEST_F(JoystickTest, TouchOutsideTheAreaDoesNothing) {
  // y = 1500 is above the area, which ends at half the height, 960.
  Input::Of(world).InjectDrag({540, 1500}, {900, 1500}, 3);
  Frames(3);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Horizontal(), 0);
  Frames(3);
}
