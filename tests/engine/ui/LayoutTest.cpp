/*
 * Rectangles are placed by anchors, pivots and offsets, and their computed screen positions are
 * compared with values worked out by hand. One table, written for the reference canvas, is
 * adjusted for each screen's canvas size and then multiplied by its scale. Further tests carry
 * positions through a scaled and rotated parent and back, and check that a rect finds its canvas
 * again after the hierarchy changes.
 */
#include <cmath>

#include "UiFixture.h"

using namespace uitest;

namespace {

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // x and y are the bottom-left corner, with y growing upwards.
  Rect want;  // canvas units, inside a 1080x1920 canvas
};

// In "stretch with insets" the width is 1080 - 100 = 980 and x is 10 + 0.5 * 100 = 60, because a
// negative sizeDelta shrinks the rect about its pivot.
const LayoutCase kCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"centre offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
    {"top-left, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120}, {20, 1770, 300, 120}},
    {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {970, 10, 100, 100}},
    {"pivot at a corner of a centred anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {540, 960, 200, 100}},
    {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -5}, {-100, -50}, {60, 20, 980, 1870}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
    {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
};

void ExpectRect(const Rect& got, const Rect& want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.width, want.width, tol) << what;
  EXPECT_NEAR(got.height, want.height, tol) << what;
}

}  // namespace

struct LayoutTest : UiFixture {};

TEST_F(LayoutTest, AnchorsAndPivotsOnTwoScreens) {
  // 720x1280 has the reference aspect: everything scales by 2/3. 1080x2340 is taller: with a 0.5 match
  // the scale lies between the width ratio (1) and the height ratio.
  struct Screen { int w, h; };
  // The local Screen hides the engine's type of the same name, hence the qualified call below.
  for (Screen s : {Screen{720, 1280}, Screen{1080, 2340}}) {
    engine::Screen::Of(world).SetSize(s.w, s.h);
    float scale = canvas->ScaleFactor();
    Vec2 size = canvas->Size();
    if (s.w == 720) {
      EXPECT_NEAR(scale, 2.0f / 3.0f, 1e-5f);
    } else {
      // A 0.5 match is the geometric mean of the ratios 1 and 1.21875, about 1.104. The canvas is
      // then about 978 x 2120 units, so it is narrower than the reference as well as taller.
      EXPECT_NEAR(scale, std::sqrt(1.0f * 2340.0f / 1920.0f), 1e-4f);
    }
    EXPECT_NEAR(size.x * scale, static_cast<float>(s.w), 0.01f);
    EXPECT_NEAR(size.y * scale, static_cast<float>(s.h), 0.01f);
    for (const LayoutCase& c : kCases) {
      RectTransform* rt = Add(c.name, nullptr, {}, {});
      rt->anchorMin = c.anchorMin;
      rt->anchorMax = c.anchorMax;
      rt->pivot = c.pivot;
      rt->anchoredPosition = c.anchoredPosition;
      rt->sizeDelta = c.sizeDelta;
      // The table is for a 1080x1920 canvas. On another size the rect's corner moves with anchorMin
      // (min = anchorMin * size + anchoredPosition - pivot * sizeDelta) and stretched sides grow.
      Rect want = c.want;
      // For "top bar" on the tall screen y moves up by about 200, the canvas's extra height, and
      // the width shrinks by about 102; its height stays 200 because both y anchors are equal.
      want.x += (size.x - 1080) * c.anchorMin.x;
      want.y += (size.y - 1920) * c.anchorMin.y;
      want.width += (c.anchorMax.x - c.anchorMin.x) * (size.x - 1080);
      want.height += (c.anchorMax.y - c.anchorMin.y) * (size.y - 1920);
      // ScreenRect is in pixels, so the canvas units are scaled last.
      Rect screenWant{want.x * scale, want.y * scale, want.width * scale, want.height * scale};
      ExpectRect(rt->ScreenRect(), screenWant, 0.05f, std::string(c.name) + " on " + std::to_string(s.w));
      world.DestroyImmediate(&rt->gameObject());
    }
  }
}

TEST_F(LayoutTest, NestedScaleRotationAndScreenPositionRoundTrip) {
  RectTransform* panel = Add("Panel", nullptr, {0.5f, 0.5f}, {400, 400});
  RectTransform* child = Add("Child", &panel->transform(), {1, 1}, {100, 50}, {-50, -25});
  // The child's pivot sits 50, 25 inside the panel's top-right corner.
  Vec2 p = child->Position();
  EXPECT_NEAR(p.x, 540 + 200 - 50, 1e-3f);
  EXPECT_NEAR(p.y, 960 + 200 - 25, 1e-3f);
  // Local position is measured from the panel's pivot at its middle: 200 - 50 = 150 across, and
  // likewise 175 up.
  EXPECT_NEAR(child->LocalPosition().x, 150, 1e-3f);

  panel->localScale = {2, 2, 1};
  panel->rotation = 90;  // counter-clockwise: the panel's +x now points up
  p = child->Position();
  // The offset (150, 175) doubles to (300, 350), and the quarter turn makes it (-350, 300).
  EXPECT_NEAR(p.x, 540 - 2 * 175, 1e-2f);
  EXPECT_NEAR(p.y, 960 + 2 * 150, 1e-2f);
  EXPECT_TRUE(child->ContainsScreenPoint(p));
  // This is the panel's own pivot, which the child in the corner doesn't reach.
  EXPECT_FALSE(child->ContainsScreenPoint({540, 960}));

  // Setting a screen position has to undo the parent's scale and rotation; reading it back shows
  // that both directions agree.
  child->SetPosition({600, 900});
  EXPECT_NEAR(child->Position().x, 600, 1e-2f);
  EXPECT_NEAR(child->Position().y, 900, 1e-2f);
}

TEST_F(LayoutTest, CanvasOfARectFollowsCanvasesThatComeGoOrMoveAbove) {
  // The outermost canvas above counts; asked again after every change, the answer follows it.
  RectTransform* panel = Add("Panel", nullptr, {0.5f, 0.5f}, {100, 100});
  RectTransform* leaf = Add("Leaf", &panel->transform(), {0.5f, 0.5f}, {10, 10});
  EXPECT_EQ(leaf->GetCanvas(), canvas);
  GameObject* other = world.CreateObject("Other");
  auto* otherCanvas = other->AddComponent<Canvas>();
  // No frame runs between this move and the question, so the answer can't wait for a per-frame
  // update.
  panel->transform().SetParent(&other->transform());
  EXPECT_EQ(leaf->GetCanvas(), otherCanvas) << "an ancestor moved under another canvas";
  GameObject* outer = world.CreateObject("Outer");
  other->transform().SetParent(&outer->transform());
  // Outer has no canvas yet, so a plain parent above changes nothing.
  EXPECT_EQ(leaf->GetCanvas(), otherCanvas);
  auto* outerCanvas = outer->AddComponent<Canvas>();
  EXPECT_EQ(leaf->GetCanvas(), outerCanvas) << "a canvas added further up";
  world.Destroy(outerCanvas);
  // The canvas is only marked for destruction here, yet it must already be passed over.
  EXPECT_EQ(leaf->GetCanvas(), otherCanvas) << "a canvas being destroyed";
  Frame();
  EXPECT_EQ(leaf->GetCanvas(), otherCanvas) << "and gone";
  world.Destroy(otherCanvas);
  Frame();
  // With no canvas left above, the answer is null rather than the last one found.
  EXPECT_EQ(leaf->GetCanvas(), nullptr);
}
