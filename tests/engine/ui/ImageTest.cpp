#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"

using namespace engine;
using namespace engine::ui;

namespace {
float Area(const UiDrawList& dl) {
  float a = 0;
  for (size_t i = 0; i + 2 < dl.verts.size(); i += 3) {
    Vec2 p = dl.verts[i].pos, q = dl.verts[i + 1].pos, r = dl.verts[i + 2].pos;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}
}  // namespace

TEST(ImageFillTest, FilledAreaFollowsTheAmount) {
  // Radial fills sweep an angle, as the toolkits do: the area is the swept part of the rect.
  struct Case { FillMethod method; int origin; float amount; float area; Vec2 inside, outside; };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, 3000, {10, 50}, {50, 50}},
      {FillMethod::Horizontal, 1, 0.3f, 3000, {90, 50}, {50, 50}},
      {FillMethod::Vertical, 0, 0.5f, 5000, {50, 20}, {50, 80}},
      {FillMethod::Radial360, 2, 0.25f, 2500, {60, 90}, {40, 90}},  // from the top, clockwise: the top-right quarter
      // 288 degrees: three quarters and a thin wedge of 18 degrees up the left side.
      {FillMethod::Radial360, 2, 0.8f, 7500 + 0.5f * 50 * 50 * std::tan(18 * kDeg2Rad), {5, 55}, {20, 90}},
      {FillMethod::Radial360, 0, 0.5f, 5000, {10, 50}, {90, 50}},   // from the bottom, clockwise: the left half
  };
  for (const Case& c : cases) {
    Image img(SpriteShape::None);
    img.type = ImageType::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    UiDrawList dl;
    img.Populate(dl, Affine2{}, Rect{0, 0, 100, 100}, Color::White());
    EXPECT_NEAR(Area(dl), c.area, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
    auto covered = [&](Vec2 p) {
      for (size_t i = 0; i + 2 < dl.verts.size(); i += 3) {
        Vec2 a = dl.verts[i].pos, b = dl.verts[i + 1].pos, d = dl.verts[i + 2].pos;
        auto side = [](Vec2 u, Vec2 v, Vec2 w) { return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y); };
        float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
      }
      return false;
    };
    EXPECT_TRUE(covered(c.inside)) << static_cast<int>(c.method) << " " << c.amount;
    EXPECT_FALSE(covered(c.outside)) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST(ImageFillTest, SlicedKeepsCornersAtTheirSize) {
  Image img(SpriteShape::Button);
  img.type = ImageType::Sliced;
  UiDrawList dl;
  img.Populate(dl, Affine2{}, Rect{0, 0, 400, 120}, Color::White());
  ASSERT_EQ(dl.verts.size(), 9u * 6u);
  // The bottom-left quad spans the border (50 units) each way; on a short rect borders shrink alike.
  EXPECT_FLOAT_EQ(dl.verts[2].pos.x, 50);
  EXPECT_FLOAT_EQ(dl.verts[2].pos.y, 50);
  UiDrawList small;
  img.Populate(small, Affine2{}, Rect{0, 0, 60, 60}, Color::White());
  EXPECT_FLOAT_EQ(small.verts[2].pos.x, 30);
}
