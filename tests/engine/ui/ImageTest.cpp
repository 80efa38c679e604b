#include <cmath>
#include <utility>
#include <vector>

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

namespace {
// A sprite's picture on a coarse grid: premultiplied colour per sample, from the atlas.
std::vector<Vec4> Samples(SpriteShape shape, int n) {
  const Sprite& s = SpriteAtlas::Get(shape);
  const auto& px = s.texture->Pixels();
  const int W = s.texture->Width(), H = s.texture->Height();
  std::vector<Vec4> out;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int x = static_cast<int>((s.uv.x + s.uv.width * (i + 0.5f) / n) * W);
      const int y = static_cast<int>((1 - s.uv.y - s.uv.height * (j + 0.5f) / n) * H);
      const uint8_t* p = &px[static_cast<size_t>((y * W + x) * 4)];
      const float a = p[3] / 255.0f;
      out.push_back({p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a});
    }
  return out;
}

// Pixels of the sprite's outermost ring that are drawn on: where its picture is cut by the cell's edge.
int CutPixels(SpriteShape shape) {
  const Sprite& s = SpriteAtlas::Get(shape);
  const auto& px = s.texture->Pixels();
  const int W = s.texture->Width(), H = s.texture->Height();
  const int x0 = static_cast<int>(std::lround(s.uv.x * W)), n = static_cast<int>(s.pixelSize.x);
  const int y0 = static_cast<int>(std::lround((1 - s.uv.y - s.uv.height) * H));
  int cut = 0;
  for (int k = 0; k < n; ++k)
    for (auto [x, y] : {std::pair{k, 0}, {k, n - 1}, {0, k}, {n - 1, k}})
      cut += px[static_cast<size_t>(((y0 + y) * W + x0 + x) * 4 + 3)] > 25;
  return cut;
}
}  // namespace

TEST(SpriteAtlasTest, IconsThatMeanDifferentThingsLookDifferent) {
  // The bonus pack, the weekly reward, the chests; the warrior, the heroes, health; the electric ball; the daily
  // star, the wheel and the meteor: each its own picture, filling its cell and cut by none of its edges.
  const SpriteShape icons[] = {SpriteShape::Chest, SpriteShape::Gift,   SpriteShape::Calendar, SpriteShape::Heart,
                               SpriteShape::Sword, SpriteShape::Shield, SpriteShape::ElectricBall, SpriteShape::Circle,
                               SpriteShape::Star,  SpriteShape::Wheel,  SpriteShape::Meteor};
  constexpr int kN = 32;
  std::vector<std::vector<Vec4>> pics;
  for (SpriteShape s : icons) {
    pics.push_back(Samples(s, kN));
    int covered = 0;
    for (const Vec4& v : pics.back()) covered += v.w > 0.5f;
    EXPECT_GT(covered, kN * kN / 6) << SpriteShapeName(s) << " is nearly empty";
    EXPECT_EQ(CutPixels(s), 0) << SpriteShapeName(s) << " runs off its cell";
  }
  for (size_t a = 0; a < pics.size(); ++a)
    for (size_t b = a + 1; b < pics.size(); ++b) {
      int differ = 0;
      for (size_t k = 0; k < pics[a].size(); ++k) {
        const Vec4 p = pics[a][k], q = pics[b][k];
        differ += std::fabs(p.x - q.x) + std::fabs(p.y - q.y) + std::fabs(p.z - q.z) + std::fabs(p.w - q.w) > 0.6f;
      }
      EXPECT_GT(differ, kN * kN / 8) << SpriteShapeName(icons[a]) << " looks like " << SpriteShapeName(icons[b]);
    }
}
