// The built-in sprites, drawn once with signed distance functions into one anti-aliased atlas.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlasCache.h"

namespace engine::ui {



namespace {

using Fn = std::function<float(Vec2)>;

float Len(Vec2 p) { return std::sqrt(p.x * p.x + p.y * p.y); }
Vec2 Abs(Vec2 p) { return {std::fabs(p.x), std::fabs(p.y)}; }
Vec2 Max0(Vec2 p) { return {std::max(p.x, 0.0f), std::max(p.y, 0.0f)}; }
// Stretches a shape: a circle drawn through it becomes an ellipse.
Vec2 Mul(Vec2 p, Vec2 k) { return {p.x * k.x, p.y * k.y}; }
// Turns the point counter-clockwise, with y pointing up. Shapes pass their sample point through
// it, so the picture turns the opposite way: sampling with Rot(q, -35) shows the shape leaning 35
// degrees counter-clockwise.
Vec2 Rot(Vec2 p, float deg) {
  float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// The distance convention shared by the shapes here: negative inside, zero on the edge, positive
// outside, in canvas units.
float Circle(Vec2 p, float r) { return Len(p) - r; }
// `half` is the full half-extent with the rounding included, so r must not exceed its smaller
// side. For half 0.97 and r 0.6, the point (0.97, 0) gives q = (0.6, -0.37) and 0.6 + 0 - 0.6 = 0,
// which is on the edge.
float Box(Vec2 p, Vec2 half, float r) {
  Vec2 q = Abs(p) - half + Vec2{r, r};
  return Len(Max0(q)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// Projects p onto the line from a to b and clamps to the ends, which gives a bar of half-width r
// with round caps. The two ends must differ, or the division is 0 / 0.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float h = math::Clamp01(Vec2::Dot(pa, ba) / Vec2::Dot(ba, ba));
  return Len(pa - ba * h) - r;
}
// A simple polygon (any winding).
float Polygon(Vec2 p, const Vec2* v, size_t n) {
  // Squared distances are compared in the loop, so a single square root at the end is enough.
  float d = Vec2::Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * math::Clamp01(Vec2::Dot(w, e) / Vec2::Dot(e, e));
    d = std::min(d, Vec2::Dot(b, b));
    // Flips the sign for each edge that a horizontal ray from p crosses. One end is tested with >=
    // and the other with <, so a corner shared by two edges is counted once. All three true is a
    // crossing in one direction and all three false the other, which is why the winding does not
    // matter. Consecutive corners must differ, as the clamp above divides by the edge's squared
    // length.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float Polygon(Vec2 p, const std::vector<Vec2>& v) { return Polygon(p, v.data(), v.size()); }
float Star(Vec2 p, float r, float inner, int n = 5) {
  std::array<Vec2, 16> v;
  // The array holds 16 corners, two per point, so more than 8 points would write past its end.
  n = std::min(n, 8);
  for (int i = 0; i < 2 * n; ++i) {
    // Starts at the top and steps by half a point, alternating tip and notch. With n = 5 the step
    // is 36 degrees: a tip at 90, a notch at 126, the next tip at 162.
    float a = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(n);
    float rr = (i % 2 == 0) ? r : r * inner;
    v[static_cast<size_t>(i)] = {std::cos(a) * rr, std::sin(a) * rr};
  }
  return Polygon(p, v.data(), static_cast<size_t>(2 * n));
}
// The lower tip sits at the origin and the lobes reach up to about y = 1.1. Only the right half is
// worked out, since x is mirrored first. Above the line x + y = 1 the edge is a circle around
// (0.25, 0.75).
float Heart(Vec2 p) {
  p.x = std::fabs(p.x);
  p = p * 1.0f;
  if (p.y + p.x > 1.0f) return std::sqrt(Vec2::Dot(p - Vec2{0.25f, 0.75f}, p - Vec2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
  float a = Vec2::Dot(p - Vec2{0, 1}, p - Vec2{0, 1});
  // The nearest point of the straight flank x = y. Holding m at zero or more makes the tip itself
  // the nearest point for positions below the heart.
  float m = 0.5f * std::max(p.x + p.y, 0.0f);
  float b = Vec2::Dot(p - Vec2{m, m}, p - Vec2{m, m});
  // The nearer of the notch at (0, 1) and the flank gives the size of the distance; being right of
  // the diagonal means outside.
  return std::sqrt(std::min(a, b)) * (p.x - p.y > 0 ? 1.0f : -1.0f);
}
float Union(float a, float b) { return std::min(a, b); }
// Negating b turns it inside out, so the larger value is negative just where p is inside a and
// outside b. With an expression already negative inside, a plain max of two shapes gives their
// overlap, which several sprites use for clipping.
float Subtract(float a, float b) { return std::max(a, -b); }

struct Rgba { float r = 0, g = 0, b = 0, a = 0; };  // premultiplied

// One sprite's canvas: layers composited over each other, coverage from distance.
class Painter {
 public:
  // Paint passes 2 / size as the units per pixel, so the canvas runs from -1 to 1 on both axes at
  // any cell size and the shapes need no knowledge of pixels.
  Painter(int size, float unitsPerPixel) : n_(size), upp_(unitsPerPixel), px_(static_cast<size_t>(size * size)) {}
  // `shade` gives the colour at a point; `d` the distance (units) to the layer's edge.
  void Layer(const std::function<float(Vec2)>& d, const std::function<Color(Vec2)>& shade, float soft = 1) {
    // A tile whose middle lies far enough outside the shape has no covered pixel: the distances change at
    // most kSlope units per unit moved (with room to spare for the few shapes that are not exact).
    constexpr int kTile = 8;
    // A shape whose distance climbs faster than this would lose whole tiles near its edge. Scaled
    // or bent shapes in Draw must stay below it.
    constexpr float kSlope = 4.0f;
    // Half a tile's diagonal is 8 * 0.7072, about 5.66 pixels. In a 256 pixel cell that is 0.044
    // units, times 4 is 0.177, plus half the edge ramp. A tile is skipped when its middle is
    // farther out than this sum.
    const float reach = kSlope * upp_ * kTile * 0.7072f + 0.5f * upp_ * soft;
    for (int ty = 0; ty < n_; ty += kTile)
      for (int tx = 0; tx < n_; tx += kTile) {
        const int ex = std::min(n_, tx + kTile), ey = std::min(n_, ty + kTile);
        const Vec2 mid = (Pos(tx, ty) + Pos(ex - 1, ey - 1)) * 0.5f;
        // A tile clipped by the canvas border is painted without the test, because the reach is
        // worked out for a full tile.
        if (ex - tx == kTile && ey - ty == kTile && d(mid) > reach) continue;
        for (int y = ty; y < ey; ++y)
          for (int x = tx; x < ex; ++x) {
            Vec2 p = Pos(x, y);
            // The edge itself gets coverage 0.5, and the ramp from 1 to 0 is `soft` pixels wide,
            // half of it on either side. With soft = 1 this is plain anti-aliasing; larger values
            // blur the edge for glows and highlights.
            float cov = math::Clamp01(0.5f - d(p) / (upp_ * soft));
            if (cov <= 0) continue;
            Color c = shade(p);
            // The "over" rule on premultiplied colour: what lies below is dimmed by 1 - a. White
            // at a = 0.5 over opaque red gives r = 1, g = 0.5, b = 0.5 and a = 1.
            float a = c.a * cov;
            Rgba& o = px_[static_cast<size_t>(y * n_ + x)];
            o.r = c.r * a + o.r * (1 - a);
            o.g = c.g * a + o.g * (1 - a);
            o.b = c.b * a + o.b * (1 - a);
            o.a = a + o.a * (1 - a);
          }
      }
  }
  void Layer(const std::function<float(Vec2)>& d, Color c, float soft = 1) {
    Layer(d, [c](Vec2) { return c; }, soft);
  }
  // Fill with a dark outline of `w` units around it.
  void Outlined(const std::function<float(Vec2)>& d, const std::function<Color(Vec2)>& shade, float w, Color line) {
    // Taking w off the distance grows the shape by w. The grown copy goes down first and the shape
    // covers its middle, so the line colour is left showing around the outside and in the margins
    // of holes.
    Layer([&](Vec2 p) { return d(p) - w; }, line);
    Layer(d, shade);
  }
  Vec2 Pos(int x, int y) const {
    // Pixel centres; row 0 is the top of the picture.
    float fx = (static_cast<float>(x) + 0.5f) * upp_ - static_cast<float>(n_) * upp_ * 0.5f;
    // y is flipped so that shapes are written with y up while rows run down. In a 256 pixel cell,
    // pixel (0, 0) is at about (-0.996, 0.996).
    float fy = static_cast<float>(n_) * upp_ * 0.5f - (static_cast<float>(y) + 0.5f) * upp_;
    return {fx, fy};
  }
  // Writes nothing outside the square of n_ by n_ pixels at (ox, oy). Paint depends on that when
  // several threads share the atlas. The square must lie inside the atlas, as there is no bounds
  // check.
  void CopyTo(std::vector<uint8_t>& atlas, int atlasW, int ox, int oy) const {
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) {
        const Rgba& s = px_[static_cast<size_t>(y * n_ + x)];
        uint8_t* d = &atlas[static_cast<size_t>(((oy + y) * atlasW + ox + x) * 4)];
        // The atlas holds straight alpha, so the colour is divided by it again. Red at half
        // coverage is stored as r = 0.5, a = 0.5 and comes out as 255 with alpha 128. A pixel that
        // no layer touched becomes white with alpha 0, which avoids dividing by zero.
        float a = s.a;
        auto b = [](float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); };
        // Edge pixels keep the colour of the shape so bilinear filtering does not darken them.
        d[0] = b(a > 0 ? s.r / a : 1);
        d[1] = b(a > 0 ? s.g / a : 1);
        d[2] = b(a > 0 ? s.b / a : 1);
        d[3] = b(a);
      }
  }

 private:
  int n_;
  float upp_;
  std::vector<Rgba> px_;
};

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, math::Clamp01(t)); }
Color Hex(uint32_t v, float a = 1) { return Color::Hex(v, a); }
// Vertical gradient between y = -1 (bottom) and 1 (top).
std::function<Color(Vec2)> VGrad(Color bottom, Color top, float y0 = -1, float y1 = 1) {
  // Mix clamps the fraction, so points beyond y0 or y1 take the end colours; y0 and y1 must
  // differ. The y is that of the canvas, so the gradient stays vertical even when the shape itself
  // is turned.
  return [=](Vec2 p) { return Mix(bottom, top, (p.y - y0) / (y1 - y0)); };
}

const Color kInk = Hex(0x3A2414);     // warm dark outline
const Color kGoldDark = Hex(0xC77A12);
const Color kGold = Hex(0xFFC928);
const Color kGoldLight = Hex(0xFFF08A);

struct Cell {
  SpriteShape shape;
  int size;      // pixels
  float border;  // nine-slice border in pixels (0 = none)
};

// Layers go down back to front, so moving a call changes what hides what. Layer uses its functions
// before it returns, which is why the lambdas may capture locals by reference. The switch has no
// default, so compilers can warn about a shape without a case.
void Draw(SpriteShape s, Painter& P) {
  const Color white = Color::White();
  switch (s) {
    // A distance of -10 everywhere fills the whole cell with white; Build then insets its texture
    // rectangle.
    case SpriteShape::None:
      P.Layer([](Vec2) { return -10.0f; }, white);
      break;
    case SpriteShape::RoundedRect:
      P.Layer([](Vec2 p) { return Box(p, {0.97f, 0.97f}, 0.6f); }, white);
      break;
    case SpriteShape::Button:
      // The darker lip shows below the face.
      P.Layer([](Vec2 p) { return Box(p - Vec2{0, 0}, {0.97f, 0.97f}, 0.6f); }, Hex(0xA6A6A6));
      // The face spans y from -0.73 to 0.97 while the layer below reaches down to -0.97, so 0.24
      // units of lip stay visible, about 15 pixels of the 128 pixel cell.
      P.Layer([](Vec2 p) { return Box(p - Vec2{0, 0.12f}, {0.97f, 0.85f}, 0.58f); }, VGrad(Hex(0xDEDEDE), white, -0.7f, 0.9f));
      P.Layer([](Vec2 p) { return Box(p - Vec2{0, 0.5f}, {0.78f, 0.28f}, 0.28f); }, Color(1, 1, 1, 0.45f), 6);
      break;
    case SpriteShape::Panel:
      P.Layer([](Vec2 p) { return Box(p, {0.97f, 0.97f}, 0.7f); }, Hex(0xC8C8C8));
      P.Layer([](Vec2 p) { return Box(p - Vec2{0, 0.03f}, {0.86f, 0.84f}, 0.6f); }, VGrad(Hex(0xEDEDED), white, -0.8f, 0.8f));
      break;
    case SpriteShape::Shadow:
      // With 128 pixels to 2 units, a softness of 70 makes a ramp about 1.09 units wide. Coverage
      // is therefore full only around the centre and fades over nearly the whole cell.
      P.Layer([](Vec2 p) { return Box(p, {0.55f, 0.55f}, 0.45f); }, Color(0, 0, 0, 0.55f), 70);
      break;
    case SpriteShape::Circle:
      P.Layer([](Vec2 p) { return Circle(p, 0.97f); }, white);
      break;
    case SpriteShape::Ring:
      // The absolute value of a distance turns a filled shape into its edge line, and taking 0.11
      // off gives that line thickness: the ring covers radii 0.75 to 0.97.
      P.Layer([](Vec2 p) { return std::fabs(Circle(p, 0.86f)) - 0.11f; }, white);
      break;
    case SpriteShape::SoftCircle:
      P.Layer([](Vec2 p) { return Circle(p, 0.98f); }, [](Vec2 p) {
        // Squaring the falloff gives alpha 0.25 at half the radius and lets it run out gently
        // towards the rim.
        float t = 1 - math::Clamp01(Len(p));
        return Color(1, 1, 1, t * t);
      });
      break;
    case SpriteShape::Star: {
      // Taking 0.05 off grows the star and rounds its tips. The smaller highlight star below adds
      // to its distance instead, which shrinks it and leaves the tips sharp.
      auto d = [](Vec2 p) { return Star(p - Vec2{0, -0.06f}, 0.9f, 0.48f) - 0.05f; };
      P.Outlined(d, VGrad(Hex(0xFF9F1A), Hex(0xFFE55C), -0.8f, 0.8f), 0.07f, Hex(0xA5520A));
      P.Layer([](Vec2 p) { return Star(p - Vec2{0, -0.02f}, 0.55f, 0.48f) + 0.02f; }, Color(1, 1, 0.75f, 0.55f));
      P.Layer([](Vec2 p) { return Circle(Rot(p - Vec2{-0.18f, 0.28f}, 30), 0.1f); }, Color(1, 1, 1, 0.8f), 3);
      break;
    }
    case SpriteShape::Coin: {
      P.Layer([](Vec2 p) { return Circle(p, 0.96f); }, kInk);
      P.Layer([](Vec2 p) { return Circle(p - Vec2{0, -0.03f}, 0.88f); }, kGoldDark);
      P.Layer([](Vec2 p) { return Circle(p - Vec2{0, 0.04f}, 0.84f); }, VGrad(Hex(0xF4A81D), kGoldLight, -0.8f, 0.8f));
      P.Layer([](Vec2 p) { return std::fabs(Circle(p - Vec2{0, 0.04f}, 0.64f)) - 0.035f; }, Color::Hex(0xD98A14, 0.9f));
      P.Layer([](Vec2 p) { return Star(p - Vec2{0, 0.01f}, 0.42f, 0.5f) - 0.02f; }, VGrad(Hex(0xE0901A), Hex(0xFFD54A), -0.4f, 0.4f));
      P.Layer([](Vec2 p) { return Segment(p, {-0.45f, 0.38f}, {-0.2f, 0.6f}, 0.07f); }, Color(1, 1, 1, 0.75f), 2);
      break;
    }
    case SpriteShape::Key: {
      auto d = [](Vec2 q) {
        // The key is laid out along x with its teeth below the shaft, and the sample point is
        // turned to match. The highlight further down has to use the same angle to stay on the
        // head.
        Vec2 p = Rot(q, -35);
        float head = Subtract(Circle(p - Vec2{-0.5f, 0}, 0.36f), Circle(p - Vec2{-0.5f, 0}, 0.15f));
        float shaft = Box(p - Vec2{0.25f, 0}, {0.48f, 0.09f}, 0.06f);
        float t1 = Box(p - Vec2{0.6f, -0.17f}, {0.07f, 0.14f}, 0.03f);
        float t2 = Box(p - Vec2{0.36f, -0.14f}, {0.06f, 0.1f}, 0.03f);
        return Union(Union(head, shaft), Union(t1, t2));
      };
      P.Outlined(d, VGrad(Hex(0xE8961A), kGoldLight, -0.6f, 0.6f), 0.07f, kInk);
      P.Layer([](Vec2 q) { Vec2 p = Rot(q, -35); return Segment(p, {-0.72f, 0.12f}, {-0.55f, 0.26f}, 0.04f); }, Color(1, 1, 1, 0.7f), 2);
      break;
    }
    case SpriteShape::Chest: {
      auto body = [](Vec2 p) { return Box(p - Vec2{0, -0.32f}, {0.82f, 0.42f}, 0.1f); };
      auto lid = [](Vec2 p) {
        // The upper box has a radius equal to its half-height, which makes its ends round; the
        // lower box squares off the bottom of the lid where it meets the body.
        return Union(Box(p - Vec2{0, 0.16f}, {0.86f, 0.16f}, 0.06f), Box(p - Vec2{0, 0.36f}, {0.86f, 0.3f}, 0.3f));
      };
      auto all = [&](Vec2 p) { return Union(body(p), lid(p)); };
      // The outline is taken from the joined shape, so no ink line is drawn between body and lid.
      P.Layer([&](Vec2 p) { return all(p) - 0.07f; }, kInk);
      P.Layer(body, VGrad(Hex(0x7A3B16), Hex(0xB4602A), -0.74f, 0.1f));
      P.Layer(lid, VGrad(Hex(0xA9572A), Hex(0xD9843E), 0.0f, 0.66f));
      // Planks.
      P.Layer([](Vec2 p) { return Box(p - Vec2{0, -0.33f}, {0.78f, 0.012f}, 0.0f); }, Color::Hex(0x5A2A0E, 0.6f));
      // Gold bands.
      auto band = [](Vec2 p) {
        float v1 = Box(p - Vec2{-0.56f, -0.05f}, {0.09f, 0.72f}, 0.02f);
        float v2 = Box(p - Vec2{0.56f, -0.05f}, {0.09f, 0.72f}, 0.02f);
        float h = Box(p - Vec2{0, 0.04f}, {0.86f, 0.07f}, 0.02f);
        return Union(Union(v1, v2), h);
      };
      // The max keeps the bands inside the chest's silhouette; the upright ones alone would stick
      // out past the bottom edge and the rounded lid.
      P.Layer([&](Vec2 p) { return std::max(band(p), all(p)); }, VGrad(kGoldDark, kGold, -0.7f, 0.6f));
      // Lock plate and keyhole.
      P.Layer([](Vec2 p) { return Box(p - Vec2{0, -0.06f}, {0.17f, 0.21f}, 0.06f) - 0.04f; }, kInk);
      P.Layer([](Vec2 p) { return Box(p - Vec2{0, -0.06f}, {0.17f, 0.21f}, 0.06f); }, VGrad(kGoldDark, kGoldLight, -0.27f, 0.15f));
      P.Layer([](Vec2 p) { return Union(Circle(p - Vec2{0, -0.01f}, 0.055f), Box(p - Vec2{0, -0.12f}, {0.025f, 0.08f}, 0.01f)); }, kInk);
      P.Layer([](Vec2 p) { return Segment(p, {-0.6f, 0.5f}, {0.2f, 0.56f}, 0.035f); }, Color(1, 1, 1, 0.35f), 2);
      break;
    }
    case SpriteShape::Hand: {
      // A pointing hand, index finger up.
      auto d = [](Vec2 p) {
        float palm = Box(p - Vec2{0.08f, -0.42f}, {0.36f, 0.32f}, 0.2f);
        float index = Segment(p, {-0.14f, -0.2f}, {-0.14f, 0.68f}, 0.13f);
        float f2 = Segment(p, {0.05f, -0.08f}, {0.12f, 0.06f}, 0.12f);
        float f3 = Segment(p, {0.25f, -0.12f}, {0.3f, 0.0f}, 0.115f);
        float f4 = Segment(p, {0.42f, -0.2f}, {0.44f, -0.1f}, 0.1f);
        float thumb = Segment(p, {-0.2f, -0.5f}, {-0.46f, -0.18f}, 0.12f);
        float cuff = Box(p - Vec2{0.1f, -0.84f}, {0.34f, 0.1f}, 0.05f);
        return Union(Union(Union(palm, index), Union(f2, f3)), Union(Union(f4, thumb), cuff));
      };
      P.Outlined(d, VGrad(Hex(0xE9E9E9), Color::White(), -0.8f, 0.6f), 0.07f, Hex(0x2B2B36));
      // Repaints the cuff over the finished hand. It is the same box as `cuff` inside the hand's
      // shape, and the two must be changed together or the blue no longer fits the outline.
      P.Layer([](Vec2 p) { return Box(p - Vec2{0.1f, -0.84f}, {0.34f, 0.1f}, 0.05f); }, Hex(0x4A90E2));
      auto crease = [](Vec2 p) {
        float a = Segment(p, {0.05f, -0.22f}, {0.06f, -0.12f}, 0.018f);
        float b = Segment(p, {0.24f, -0.25f}, {0.25f, -0.15f}, 0.018f);
        float c = Segment(p, {-0.02f, -0.3f}, {-0.02f, -0.2f}, 0.018f);
        return Union(Union(a, b), c);
      };
      P.Layer(crease, Hex(0x2B2B36, 0.6f));
      break;
    }
    case SpriteShape::Arrow: {
      std::vector<Vec2> v{{-0.85f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.55f}, {0.85f, 0}, {0.1f, -0.55f}, {0.1f, -0.2f}, {-0.85f, -0.2f}};
      auto d = [v](Vec2 p) { return Polygon(p, v) - 0.06f; };
      P.Outlined(d, VGrad(Hex(0xE4E4E4), Color::White(), -0.5f, 0.5f), 0.07f, Hex(0x2B2B36));
      break;
    }
    case SpriteShape::Lock: {
      auto shackle = [](Vec2 p) {
        Vec2 q = p - Vec2{0, 0.25f};
        // A half ring above the centre line and two upright bars below it, mirrored by the
        // absolute x. At q.y = 0 both formulas give the same distance, so there is no seam.
        float arc = q.y > 0 ? std::fabs(Circle(q, 0.34f)) - 0.1f : std::fabs(std::fabs(q.x) - 0.34f) - 0.1f;
        return std::max(arc, -(p.y + 0.1f));  // the bars end inside the body
      };
      auto body = [](Vec2 p) { return Box(p - Vec2{0, -0.32f}, {0.62f, 0.5f}, 0.14f); };
      P.Layer([&](Vec2 p) { return Union(shackle(p), body(p)) - 0.07f; }, kInk);
      P.Layer(shackle, VGrad(Hex(0x8C96A6), Hex(0xE3E8EF), -0.1f, 0.7f));
      P.Layer(body, VGrad(kGoldDark, kGold, -0.8f, 0.18f));
      P.Layer([](Vec2 p) { return Box(p - Vec2{0, 0.08f}, {0.5f, 0.06f}, 0.05f); }, Color(1, 1, 1, 0.35f), 2);
      P.Layer([](Vec2 p) { return Union(Circle(p - Vec2{0, -0.24f}, 0.11f), Box(p - Vec2{0, -0.44f}, {0.05f, 0.14f}, 0.02f)); }, kInk);
      break;
    }
    case SpriteShape::Check:
      P.Layer([](Vec2 p) { return Union(Segment(p, {-0.62f, 0.02f}, {-0.2f, -0.45f}, 0.17f), Segment(p, {-0.2f, -0.45f}, {0.66f, 0.5f}, 0.17f)); }, white);
      break;
    case SpriteShape::Cross:
      P.Layer([](Vec2 p) { return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.17f), Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.17f)); }, white);
      break;
    case SpriteShape::Heart: {
      // The point is divided by 1.45 to enlarge the heart, and the result multiplied by 1.45 to
      // bring it back to canvas units; without that the outline and the anti-aliasing would have
      // the wrong width. The tip lands at y = -0.78.
      auto d = [](Vec2 p) { return Heart((p - Vec2{0, -0.78f}) * (1 / 1.45f)) * 1.45f; };
      P.Outlined(d, VGrad(Hex(0xD81E3A), Hex(0xFF6077), -0.8f, 0.7f), 0.07f, Hex(0x5C0A18));
      P.Layer([](Vec2 p) { return Circle(Rot(p - Vec2{-0.42f, 0.28f}, 40), 0.12f); }, Color(1, 1, 1, 0.7f), 3);
      break;
    }
    case SpriteShape::Gear: {
      P.Layer([](Vec2 p) {
        float a = std::atan2(p.y, p.x);
        // Multiplying the cosine by 3 and clamping it makes flat tops and gaps with steep flanks.
        // The eight teeth move the rim between 0.72 and 0.84. On a flank the distance changes by
        // roughly 2 units per unit moved, within what Layer's tile test allows.
        float teeth = 0.06f * math::Clamp(std::cos(a * 8) * 3.0f, -1.0f, 1.0f);
        return Subtract(Circle(p, 0.78f + teeth) , Circle(p, 0.3f));
      }, Color::White());
      break;
    }
    case SpriteShape::Speaker: {
      auto horn = [](Vec2 p) {
        static const Vec2 cone[] = {{-0.62f, 0.24f}, {-0.3f, 0.24f}, {0.06f, 0.6f}, {0.06f, -0.6f}, {-0.3f, -0.24f}, {-0.62f, -0.24f}};
        return Polygon(p, cone, 6) - 0.04f;
      };
      // An arc of the waves, cut to the wedge in front of the horn.
      auto wave = [](Vec2 p, float r) {
        Vec2 q = p - Vec2{0.02f, 0};
        float arc = std::fabs(Circle(q, r)) - 0.075f;
        // The 0.69 is about 1 / sqrt(1 + 1.05 * 1.05). It brings the slanted edge back to a slope
        // of 1, so the cut ends of the waves get an outline as wide as the rest.
        float wedge = (std::fabs(q.y) - (q.x - 0.05f) * 1.05f) * 0.69f;
        return std::max(arc, wedge);
      };
      auto all = [&](Vec2 p) { return Union(horn(p), Union(wave(p, 0.42f), wave(p, 0.7f))); };
      P.Outlined(all, VGrad(Hex(0xDDE2EA), Color::White(), -0.7f, 0.7f), 0.07f, kInk);
      break;
    }
    case SpriteShape::Phone: {
      auto body = [](Vec2 p) { return Subtract(Box(p, {0.34f, 0.62f}, 0.12f), Box(p - Vec2{0, 0.05f}, {0.22f, 0.42f}, 0.04f)); };
      auto shakes = [](Vec2 p) {
        // Folding all four quarters into one lets a single pair of bars appear on both sides of
        // the phone.
        Vec2 q = Abs(p);
        return Union(Segment(q, {0.5f, -0.26f}, {0.5f, 0.26f}, 0.055f), Segment(q, {0.68f, -0.15f}, {0.68f, 0.15f}, 0.055f));
      };
      auto all = [&](Vec2 p) { return Union(body(p), Union(shakes(p), Circle(p - Vec2{0, -0.5f}, 0.05f))); };
      P.Outlined(all, VGrad(Hex(0xDDE2EA), Color::White(), -0.7f, 0.7f), 0.07f, kInk);
      break;
    }
    case SpriteShape::Gift: {
      auto box = [](Vec2 p) { return Box(p - Vec2{0, -0.36f}, {0.7f, 0.46f}, 0.08f); };
      auto lid = [](Vec2 p) { return Box(p - Vec2{0, 0.2f}, {0.82f, 0.17f}, 0.07f); };
      auto bow = [](Vec2 p) {
        Vec2 q{std::fabs(p.x), p.y};
        // Stretching y by 1.7 turns the circle into an ellipse with radii 0.24 and about 0.14, but
        // also makes the distance change up to 1.7 times too fast. The factor 0.6 takes that back
        // to about 1.
        float loop = Circle(Mul(Rot(q - Vec2{0.27f, 0.6f}, -30), {1.0f, 1.7f}), 0.24f) * 0.6f;
        return Union(loop, Circle(p - Vec2{0, 0.45f}, 0.13f));
      };
      auto all = [&](Vec2 p) { return Union(Union(box(p), lid(p)), bow(p)); };
      P.Layer([&](Vec2 p) { return all(p) - 0.07f; }, kInk);
      P.Layer(box, VGrad(Hex(0xB81E33), Hex(0xF0475A), -0.82f, 0.1f));
      P.Layer(lid, VGrad(Hex(0xD8324A), Hex(0xFF7585), 0.03f, 0.37f));
      // The ribbon down the middle and the bow on top.
      auto ribbon = [&](Vec2 p) { return std::max(Box(p - Vec2{0, -0.2f}, {0.13f, 0.72f}, 0.0f), Union(box(p), lid(p))); };
      // The ribbon comes after the box and the lid so that it crosses both, and the bow comes
      // after the ribbon to cover its upper end.
      P.Layer(ribbon, VGrad(kGoldDark, kGold, -0.8f, 0.4f));
      P.Layer(bow, VGrad(kGoldDark, kGoldLight, 0.3f, 0.85f));
      P.Layer([](Vec2 p) { return Segment(p, {-0.6f, 0.27f}, {-0.25f, 0.27f}, 0.035f); }, Color(1, 1, 1, 0.5f), 2);
      break;
    }
    case SpriteShape::Calendar: {
      auto page = [](Vec2 p) { return Box(p - Vec2{0, -0.1f}, {0.78f, 0.74f}, 0.14f); };
      auto rings = [](Vec2 p) {
        Vec2 q{std::fabs(p.x), p.y};
        return Segment(q, {0.4f, 0.5f}, {0.4f, 0.84f}, 0.08f);
      };
      P.Layer([&](Vec2 p) { return Union(page(p), rings(p)) - 0.07f; }, kInk);
      // The whole page is painted light first; the red layer that follows is the same page shape
      // cut off below y = 0.3, so its rounded upper corners match.
      P.Layer(page, VGrad(Hex(0xD9DEE8), Color::White(), -0.84f, 0.3f));
      // The red band across the top of the page.
      P.Layer([&](Vec2 p) { return std::max(page(p), 0.3f - p.y); }, VGrad(Hex(0xD8243C), Hex(0xFF5E6E), 0.3f, 0.64f));
      P.Layer(rings, VGrad(Hex(0x8C96A6), Hex(0xE3E8EF), 0.5f, 0.84f));
      auto seven = [](Vec2 p) {
        return Union(Segment(p, {-0.3f, 0.04f}, {0.3f, 0.04f}, 0.1f), Segment(p, {0.3f, 0.04f}, {-0.06f, -0.64f}, 0.1f));
      };
      P.Layer(seven, Hex(0x2B2B36));
      break;
    }
    case SpriteShape::Sword: {
      // Drawn upright, then turned to lean from the lower left to the upper right.
      auto blade = [](Vec2 p) {
        static const Vec2 v[] = {{-0.13f, -0.3f}, {0.13f, -0.3f}, {0.13f, 0.62f}, {0, 0.9f}, {-0.13f, 0.62f}};
        return Polygon(p, v, 5) - 0.02f;
      };
      auto guard = [](Vec2 p) { return Box(p - Vec2{0, -0.36f}, {0.4f, 0.08f}, 0.06f); };
      auto grip = [](Vec2 p) { return Union(Box(p - Vec2{0, -0.6f}, {0.075f, 0.2f}, 0.03f), Circle(p - Vec2{0, -0.84f}, 0.11f)); };
      // Scaling the point up by 1.08 makes the sword smaller by the same factor. Distances
      // measured in this turned space are divided by 1.08 before they reach Layer.
      auto up = [](Vec2 q) { return Rot(q, 40) * 1.08f; };
      auto all = [&](Vec2 q) { Vec2 p = up(q); return Union(Union(blade(p), guard(p)), grip(p)) / 1.08f; };
      P.Layer([&](Vec2 q) { return all(q) - 0.07f; }, kInk);
      P.Layer([&](Vec2 q) { return blade(up(q)) / 1.08f; }, [&](Vec2 q) {
        Vec2 p = up(q);
        return p.x < 0 ? Hex(0xF4F7FB) : Hex(0xAFB8C6);  // a lit and a shaded face
      });
      P.Layer([&](Vec2 q) { Vec2 p = up(q); return Segment(p, {0, -0.25f}, {0, 0.7f}, 0.015f) / 1.08f; }, Hex(0x8C96A6));
      // The gradient limits here and in the next layer are canvas heights after the turn, not
      // positions along the upright sword.
      P.Layer([&](Vec2 q) { return grip(up(q)) / 1.08f; }, VGrad(Hex(0x5A2A0E), Hex(0x9A5424), -0.9f, 0.2f));
      P.Layer([&](Vec2 q) { return guard(up(q)) / 1.08f; }, VGrad(kGoldDark, kGoldLight, -0.5f, 0.1f));
      break;
    }
    case SpriteShape::Shield: {
      static const Vec2 v[] = {{-0.7f, 0.72f}, {0, 0.82f}, {0.7f, 0.72f}, {0.68f, 0.07f}, {0.46f, -0.4f}, {0, -0.8f}, {-0.46f, -0.4f}, {-0.68f, 0.07f}};
      auto d = [](Vec2 p) { return Polygon(p, v, 8) - 0.04f; };
      P.Layer([&](Vec2 p) { return d(p) - 0.07f; }, kInk);
      P.Layer(d, VGrad(kGoldDark, kGold, -0.9f, 0.8f));
      // Adding to the distance shrinks the shape, which leaves a gold rim 0.12 units wide around
      // the blue field.
      auto inner = [&](Vec2 p) { return d(p) + 0.12f; };
      P.Layer(inner, [](Vec2 p) { return p.x < 0 ? Hex(0x2E86FF) : Hex(0x1F5FC2); });
      P.Layer([](Vec2 p) { return Star(p - Vec2{0, 0.02f}, 0.42f, 0.48f) - 0.02f; }, VGrad(kGoldDark, kGoldLight, -0.4f, 0.4f));
      P.Layer([](Vec2 p) { return Segment(p, {-0.52f, 0.6f}, {-0.5f, 0.1f}, 0.04f); }, Color(1, 1, 1, 0.45f), 2);
      break;
    }
    case SpriteShape::ElectricBall: {
      P.Layer([](Vec2 p) { return Circle(p, 0.9f); }, [](Vec2 p) {
        float t = math::Clamp01(Len(p) / 0.9f);
        // The alpha falls from 0.5 at the centre to 0 at radius 0.9. The ball painted next covers
        // the inner part, so just the faint outer rim of the glow remains.
        return Color(0.3f, 0.85f, 1.0f, 0.5f * (1 - t));
      }, 8);
      P.Layer([](Vec2 p) { return Circle(p, 0.76f); }, Hex(0x0B3A66));
      P.Layer([](Vec2 p) { return Circle(p, 0.69f); }, [](Vec2 p) {
        // The gradient is centred up and to the left of the ball's middle, so the ball looks lit
        // from that side.
        return Mix(Hex(0x7FF3FF), Hex(0x0E7CC8), Len(p - Vec2{-0.2f, 0.25f}) / 0.95f);
      });
      static const Vec2 bolt[] = {{0.1f, 0.6f}, {-0.34f, -0.04f}, {-0.02f, -0.04f}, {-0.14f, -0.6f}, {0.34f, 0.1f}, {0.03f, 0.1f}};
      P.Layer([](Vec2 p) { return Polygon(p, bolt, 6) - 0.02f; }, Hex(0x0B3A66));
      P.Layer([](Vec2 p) { return Polygon(p, bolt, 6) + 0.035f; }, VGrad(Hex(0xFFE55C), Hex(0xFFFBE0), -0.6f, 0.6f));
      P.Layer([](Vec2 p) { return Circle(Mul(Rot(p - Vec2{-0.34f, 0.38f}, 40), {1.0f, 2.0f}), 0.12f) * 0.5f; }, Color(1, 1, 1, 0.75f), 3);
      break;
    }
    case SpriteShape::Wheel: {
      auto rim = [](Vec2 p) { return Circle(p - Vec2{0, -0.08f}, 0.8f); };
      auto pointer = [](Vec2 p) {
        static const Vec2 v[] = {{-0.17f, 0.84f}, {0.17f, 0.84f}, {0, 0.52f}};
        return Polygon(p, v, 3) - 0.03f;
      };
      P.Layer([&](Vec2 p) { return Union(rim(p), pointer(p)) - 0.07f; }, kInk);
      P.Layer(rim, VGrad(kGoldDark, kGold, -0.9f, 0.7f));
      P.Layer([](Vec2 p) { return Circle(p - Vec2{0, -0.08f}, 0.66f); }, [](Vec2 p) {
        static const Color wedges[] = {Hex(0xF0473A), Hex(0xFFD34D), Hex(0x2E86FF), Hex(0x2ECC71)};
        const Vec2 q = p - Vec2{0, -0.08f};
        const float a = std::atan2(q.y, q.x) + kPi;  // 0 .. 2 pi
        // Eight wedges of 45 degrees share four colours, so each colour appears twice, on opposite
        // sides. A point at 22.5 degrees gives a = 202.5 degrees, 4.5 wedges, and index 4 % 4 = 0.
        // The modulo also catches a full turn, where the division gives 8.
        return wedges[static_cast<int>(a / (kPi / 4)) % 4];
      });
      P.Layer([](Vec2 p) { return Circle(p - Vec2{0, -0.08f}, 0.16f); }, kInk);
      P.Layer([](Vec2 p) { return Circle(p - Vec2{0, -0.08f}, 0.11f); }, VGrad(kGoldDark, kGoldLight, -0.2f, 0.05f));
      P.Layer(pointer, VGrad(Hex(0xB81E33), Hex(0xFF5E6E), 0.52f, 0.84f));
      break;
    }
    case SpriteShape::Meteor: {
      auto rock = [](Vec2 p) { return Circle(p - Vec2{-0.3f, -0.3f}, 0.47f); };
      // The tail widens from the rock towards the upper right.
      auto tail = [](Vec2 p, float w) {
        Vec2 q = Rot(p - Vec2{-0.3f, -0.3f}, -45);
        float h = math::Clamp01(q.x / 1.15f);
        return Len(q - Vec2{h * 1.15f, 0}) - (w - 0.8f * w * h);
      };
      P.Layer([&](Vec2 p) { return Union(rock(p), tail(p, 0.5f)) - 0.06f; }, Hex(0x7A1E06));
      P.Layer([&](Vec2 p) { return tail(p, 0.5f); }, VGrad(Hex(0xFF5A1A), Hex(0xFFB33A), -0.3f, 0.8f));
      P.Layer([&](Vec2 p) { return tail(p, 0.28f); }, Hex(0xFFE06A));
      P.Layer(rock, [](Vec2 p) { return Mix(Hex(0xB0713E), Hex(0x4A2A18), Len(p - Vec2{-0.42f, -0.1f}) / 0.6f); });
      P.Layer([](Vec2 p) { return Union(Circle(p - Vec2{-0.4f, -0.4f}, 0.09f), Circle(p - Vec2{-0.14f, -0.44f}, 0.06f)); },
              Color::Hex(0x3A2010, 0.8f));
      break;
    }
    case SpriteShape::Count:
      break;
  }
}

// Sprites are indexed by the numeric value of their shape, and each holds a share of the texture.
// The note travels with the atlas because Build may run on a worker thread.
struct Atlas {
  std::shared_ptr<UiTexture> texture;
  std::array<Sprite, static_cast<size_t>(SpriteShape::Count)> sprites;
  std::string note;  // logged by the thread that first uses it
};

// A cell and its top left pixel in the atlas, with rows counted from the top.
struct Placed {
  Cell cell;
  int x = 0, y = 0;
};

constexpr int kAtlasWidth = 2048;

// The result depends on nothing but the shape list, so the remake function can call it again and
// get the same places. `height` is an output.
std::vector<Placed> Layout(int& height) {
  std::vector<Cell> cells;
  // Cells are added in enum order and keep it through packing. Build relies on this when it stores
  // cell i as sprite i.
  for (int i = 0; i < static_cast<int>(SpriteShape::Count); ++i) {
    auto s = static_cast<SpriteShape>(i);
    // The borders must be wide enough to hold the corners, or stretching would distort them. The
    // panel's radius of 0.7 units is about 45 pixels of 128, plus a margin of 2, which fits in the
    // 50.
    bool sliced = s == SpriteShape::RoundedRect || s == SpriteShape::Button || s == SpriteShape::Panel;
    if (s == SpriteShape::None) cells.push_back({s, 8, 0});
    else if (sliced) cells.push_back({s, 128, 50});
    else if (s == SpriteShape::Shadow) cells.push_back({s, 128, 60});
    // The later icons are drawn no larger than 200 reference pixels; smaller cells keep the atlas at 2048 x 1024.
    else if (s >= SpriteShape::Gift) cells.push_back({s, 192, 0});
    else cells.push_back({s, 256, 0});
  }
  const int W = kAtlasWidth, pad = 12;  // room for mipmaps to blur without borrowing a neighbour
  // Shelf packing.
  int x = 0, y = 0, shelf = 0;
  std::vector<Placed> out;
  for (const Cell& c : cells) {
    // Starts a new shelf when the cell and its padding no longer fit; the shelf is as high as its
    // tallest cell.
    if (x + c.size + pad > W) { x = 0; y += shelf + pad; shelf = 0; }
    out.push_back({c, x, y});
    x += c.size + pad;
    shelf = std::max(shelf, c.size);
  }
  // Rounds up to a power of two. In the order of the table in SpriteShapeName, the fourth shelf
  // starts at row 804 and its 192 pixel cells end at 996, so the height is 1024.
  height = 1;
  while (height < y + shelf) height *= 2;
  return out;
}

// Each sprite is painted on its own, so the cells share out over a few threads.
std::vector<uint8_t> Paint(const std::vector<Placed>& cells, int W, int H) {
  std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4, 0);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The counter hands each index to one thread, whichever is free, so large and small cells even
    // out. A thread stops at the first index past the end.
    for (size_t i; (i = next.fetch_add(1)) < cells.size();) {
      const Placed& c = cells[i];
      Painter p(c.cell.size, 2.0f / static_cast<float>(c.cell.size));
      Draw(c.cell.shape, p);
      // No lock is needed, because the cells do not overlap and each thread writes only the pixels
      // of its own cell.
      p.CopyTo(px, W, c.x, c.y);
    }
  };
  // The calling thread paints too, so the helpers are one fewer than the cores, and at most 3:
  // eight cores give 3, two give 1. An unknown core count is reported as 0 and gives no helpers.
  const unsigned helpers = kThreads ? std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1) : 0;
  std::vector<std::thread> threads;
  for (unsigned k = 0; k < helpers; ++k) threads.emplace_back(work);
  work();
  // The helpers use this function's locals by reference, so they must finish before it returns.
  for (auto& t : threads) t.join();
  return px;
}

// The chain below the full picture, each level the 2x2 average of the one above (as the driver would).
std::vector<std::vector<uint8_t>> MipChain(const std::vector<uint8_t>& top, int w, int h) {
  std::vector<std::vector<uint8_t>> levels;
  const std::vector<uint8_t>* src = &top;
  // Runs down to 1 x 1, so 2048 x 1024 yields 11 levels. The input must hold w * h * 4 bytes; a 1
  // x 1 picture gives an empty list.
  while (w > 1 || h > 1) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<uint8_t> dst(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y) {
      // The clamps matter once one side has reached 1 and the other has not: the single row or
      // column is then read twice.
      const uint8_t* r0 = &(*src)[static_cast<size_t>(std::min(2 * y, h - 1)) * w * 4];
      const uint8_t* r1 = &(*src)[static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w * 4];
      uint8_t* d = &dst[static_cast<size_t>(y) * nw * 4];
      for (int x = 0; x < nw; ++x) {
        const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
        for (int c = 0; c < 4; ++c)
          d[x * 4 + c] = static_cast<uint8_t>((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
      }
    }
    levels.push_back(std::move(dst));
    // Must be set again after each push_back, which may move the inner vectors to new storage.
    src = &levels.back();
    w = nw;
    h = nh;
  }
  return levels;
}

std::string& CacheFolder() {
  // Created on first use and not guarded by a lock, so the folder has to be set before anything
  // can start Build on another thread.
  static std::string folder;
  return folder;
}

Atlas Build() {
  int H = 0;
  const std::vector<Placed> cells = Layout(H);
  const int W = kAtlasWidth;
  SpriteAtlasCache cache(CacheFolder());
  std::vector<uint8_t> px;
  std::vector<std::vector<uint8_t>> mips;
  const auto start = std::chrono::steady_clock::now();
  // A miss of any kind leads to painting. The result of Save is not checked, since a failure costs
  // no more than painting again and its reason reaches the note through Problem().
  const bool cached = cache.Load(W, H, px, mips);
  if (!cached) {
    px = Paint(cells, W, H);
    mips = MipChain(px, W, H);
    cache.Save(W, H, px, mips);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Atlas a;
  a.note = std::string("Sprite atlas ") + (cached ? "read" : "painted") + " in " + std::to_string(int(ms)) + " ms" +
           (cache.Problem().empty() ? "" : " (" + cache.Problem() + ")");
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i].cell;
    const int ax = cells[i].x, ay = cells[i].y;
    Sprite& s = a.sprites[i];
    // Of the 8 pixel block the middle 4 are used, so bilinear filtering stays on white and does
    // not reach the transparent padding.
    float inset = c.shape == SpriteShape::None ? 2.0f : 0.0f;  // sample the white block's middle only
    float u0 = (static_cast<float>(ax) + inset) / W, u1 = (static_cast<float>(ax + c.size) - inset) / W;
    // v from the bottom: the atlas rows go from the top.
    float v1 = 1.0f - (static_cast<float>(ay) + inset) / static_cast<float>(H);
    // With a height of 1024, the white block in the top row gets v from 1 - 6/1024 to 1 - 2/1024.
    // The rectangle is then stored as its lower left corner and its size.
    float v0 = 1.0f - (static_cast<float>(ay + c.size) - inset) / static_cast<float>(H);
    s.uv = {u0, v0, u1 - u0, v1 - v0};
    s.pixelSize = {static_cast<float>(c.size), static_cast<float>(c.size)};
    s.border = {c.border, c.border, c.border, c.border};
  }
  // The pixels are moved out here, so anything that reads px, such as the mip chain and Save, has
  // to come earlier.
  a.texture = std::make_shared<UiTexture>(W, H, std::move(px));
  a.texture->SetMipLevels(std::move(mips));
  // Read back from the disk cache, or painted again, should the GL lose its copy.
  a.texture->SetRemake([folder = CacheFolder(), W, H](std::vector<uint8_t>& rgba, std::vector<std::vector<uint8_t>>& levels) {
    int h = 0;
    const std::vector<Placed> again = Layout(h);
    if (SpriteAtlasCache(folder).Load(W, H, rgba, levels)) return;
    rgba = Paint(again, W, H);
    levels = SpriteAtlas::MipChain(rgba, W, H);
  });
  for (auto& s : a.sprites) s.texture = a.texture;
  return a;
}

// `pending` is filled by Preload and consumed by Get, which then owns the finished atlas for the
// rest of the run.
struct Holder {
  std::once_flag once;
  std::future<Atlas> pending;
  std::unique_ptr<Atlas> atlas;
};

Holder& H() {
  static Holder h;
  return h;
}

Atlas& Get() {
  Holder& h = H();
  // The first caller waits for the preload, or builds here if there was none, while other callers
  // block until it is done. If building throws, the flag stays unset and the future is used up, so
  // the next call builds again on its own thread.
  std::call_once(h.once, [&h] {
    h.atlas = std::make_unique<Atlas>(h.pending.valid() ? h.pending.get() : Build());
    Log::Debug(h.atlas->note);
  });
  return *h.atlas;
}

}  // namespace

// The names must stand in enum order. The assert below checks their number, not their order.
const char* SpriteShapeName(SpriteShape s) {
  static const char* names[] = {"None", "RoundedRect", "Button", "Panel", "Shadow", "Circle", "Ring", "SoftCircle", "Star", "Coin",
                                "Key", "Chest", "Hand", "Arrow", "Lock", "Check", "Cross", "Heart", "Gear",
                                "Speaker", "Phone", "Gift", "Calendar", "Sword", "Shield", "ElectricBall", "Wheel", "Meteor"};
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<size_t>(SpriteShape::Count));
  int i = static_cast<int>(s);
  return i >= 0 && i < static_cast<int>(SpriteShape::Count) ? names[i] : "?";
}

Sprite Sprite::FromTexture(std::shared_ptr<UiTexture> t) {
  Sprite s;
  // The size is read before the pointer is moved away. A null texture leaves the sprite with its
  // default size.
  if (t) s.pixelSize = {static_cast<float>(t->Width()), static_cast<float>(t->Height())};
  s.texture = std::move(t);
  return s;
}

const Sprite& SpriteAtlas::Get(SpriteShape shape) {
  int i = static_cast<int>(shape);
  // An out of range value falls back to the first sprite instead of reading past the array.
  if (i < 0 || i >= static_cast<int>(SpriteShape::Count)) i = 0;
  // The full name is needed: a plain Get would find this class's own member.
  return ::engine::ui::Get().sprites[static_cast<size_t>(i)];
}

std::shared_ptr<UiTexture> SpriteAtlas::Texture() { return ::engine::ui::Get().texture; }

// Takes effect only before the atlas is built or Preload is called, as Build reads the folder
// once.
void SpriteAtlas::SetCacheFolder(std::string folder) { CacheFolder() = std::move(folder); }

// Starts Build early so that the first Get has less to wait for. It checks the holder without the
// once flag, so it should be called before other threads may use the atlas. A repeated call does
// nothing while a build is pending or the atlas exists.
void SpriteAtlas::Preload() {
  Holder& h = H();
  if (h.atlas || h.pending.valid()) return;
  h.pending = std::async(kAsync, Build);
}

std::vector<std::vector<uint8_t>> SpriteAtlas::MipChain(const std::vector<uint8_t>& rgba, int w, int h) {
  return ::engine::ui::MipChain(rgba, w, h);
}

}  // namespace engine::ui
