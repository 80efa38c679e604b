/*
 * Draws the effect and badge textures in code instead of loading them. Each shape is a function
 * that returns a colour for a point in the square from -1 to 1, with y pointing up; Make samples
 * it into RGBA pixels and keeps the result in a cache. The key alone identifies a texture, so
 * whatever changes the picture must also change the key. Repeated requests share one texture until
 * Clear empties the cache.
 */
#include "game/art/ArtTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using engine::Color;
using engine::Texture;

namespace {

std::map<std::string, std::shared_ptr<Texture>>& Cache() {
  static std::map<std::string, std::shared_ptr<Texture>> c;
  return c;
}

// Clamps, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Alpha from a coverage function over [-1,1]^2; colour white unless `tint` is given per pixel.
std::shared_ptr<Texture> Make(const std::string& key, int size,
                              const std::function<Color(float x, float y)>& shade) {
  // The reference points into the map, so filling the slot at the end is what stores the texture.
  // A hit returns before any shading is done.
  auto& slot = Cache()[key];
  if (slot) return slot;
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      // 4x supersampling keeps the edges smooth.
      Color acc{0, 0, 0, 0};
      for (int s = 0; s < 4; ++s) {
        // The low bit of s picks the left or right sample and the high bit the upper or lower one,
        // at 0.25 and 0.75 of the pixel. For size 64 the first sample has x = -0.992; y is flipped
        // so that row 0 is the top.
        float x = ((i + 0.25f + 0.5f * (s & 1)) / size) * 2 - 1;
        float y = 1 - ((j + 0.25f + 0.5f * (s >> 1)) / size) * 2;
        Color c = shade(x, y);
        // Colours are weighted by alpha so that clear samples don't darken an edge. One opaque
        // white sample among three clear ones still gives white, with alpha 64.
        acc = {acc.r + c.r * c.a, acc.g + c.g * c.a, acc.b + c.b * c.a, acc.a + c.a};
      }
      size_t o = static_cast<size_t>((j * size + i) * 4);
      float a = acc.a / 4;
      // A fully clear pixel has no colour to recover, so it becomes 0 rather than dividing by
      // zero.
      float inv = acc.a > 1e-5f ? 1 / acc.a : 0;
      px[o] = Byte(acc.r * inv);
      px[o + 1] = Byte(acc.g * inv);
      px[o + 2] = Byte(acc.b * inv);
      px[o + 3] = Byte(a);
    }
  slot = std::make_shared<Texture>(size, size, std::move(px));
  return slot;
}

// Eases from 0 at e0 to 1 at e1, which must differ. The shapes use 1 - Smooth as a soft outer
// edge.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Color White(float a) { return {1, 1, 1, a}; }

// Distance-ish value of a star with `points` points: < 1 inside.
float StarField(float x, float y, int points, float inner) {
  float r = std::sqrt(x * x + y * y);
  // With x passed first the angle is measured from straight up, so one tip points upwards.
  float a = std::atan2(x, y);
  float seg = 2 * engine::kPi / points;
  // The added full turn keeps the fmod operand positive, since fmod keeps the sign of its input.
  // Tips then reach radius 1 and the notches between them radius `inner`.
  float f = std::fabs(std::fmod(a + engine::kPi * 2 + seg * 0.5f, seg) - seg * 0.5f) / (seg * 0.5f);  // 0 at tips
  float edge = inner + (1 - inner) * (1 - f);
  return r / edge;
}

// 3x5 digits, one row per 3 bits.
const uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
                                {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// Signed coverage of a chunky digit string centred at the origin, glyph height `h` (in [-1,1] units).
float DigitInk(const std::string& s, float x, float y, float h, float grow) {
  // A glyph is 3 cells wide and 5 high. Two digits at h = 0.8 use cells of 0.16 and span 6.8
  // cells, 1.088 in all. The string may hold only the characters 0 to 9, because each one indexes
  // the table.
  float cell = h / 5;
  float glyphW = cell * 3, gap = cell * 0.8f;
  float total = s.size() * glyphW + (s.size() - 1) * gap;
  float left = -total / 2;
  float best = 0;
  for (size_t k = 0; k < s.size(); ++k) {
    int d = s[k] - '0';
    float gx = left + k * (glyphW + gap);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        // The highest of the three bits is the left column.
        if (!((kDigits[d][row] >> (2 - col)) & 1)) continue;
        float cx = gx + (col + 0.5f) * cell, cy = h / 2 - (row + 0.5f) * cell;
        // `grow` widens each lit cell on all four sides, which gives the outline pass its thicker
        // shape. The result is only 0 or 1; smooth edges come from the sampling in Make.
        float dx = std::fabs(x - cx) - cell * 0.5f - grow, dy = std::fabs(y - cy) - cell * 0.5f - grow;
        if (dx < 0 && dy < 0) best = 1;
      }
  }
  return best;
}

}  // namespace

std::shared_ptr<Texture> ArtTextures::Star() {
  return Make("star", 64, [](float x, float y) {
    float f = StarField(x, y * 1.05f + 0.05f, 5, 0.45f);
    return White(1 - Smooth(0.82f, 0.95f, f));
  });
}

std::shared_ptr<Texture> ArtTextures::Sparkle() {
  return Make("sparkle", 64, [](float x, float y) {
    float ax = std::fabs(x), ay = std::fabs(y);
    // One vertical and one horizontal arm that taper outwards: the limit on ax falls from 0.48 at
    // the centre to about 0.1 at ay = 1.
    float arms = std::max(1 - Smooth(0.0f, 0.12f, ax * (0.25f + ay)), 1 - Smooth(0.0f, 0.12f, ay * (0.25f + ax)));
    float r = std::sqrt(x * x + y * y);
    float core = std::exp(-r * r * 18);
    return White(std::clamp(std::max(arms * (1 - Smooth(0.6f, 1.0f, r)), core), 0.0f, 1.0f));
  });
}

std::shared_ptr<Texture> ArtTextures::Cross() {
  return Make("cross", 64, [](float x, float y) {
    // Signed distance to a box, negative inside. Taking the smaller of two boxes joins them into a
    // cross, and subtracting 0.12 rounds the corners and extends the arms to 0.74.
    auto box = [](float px, float py, float hx, float hy) {
      float dx = std::fabs(px) - hx, dy = std::fabs(py) - hy;
      float out = std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) + std::max(dy, 0.0f) * std::max(dy, 0.0f));
      return out + std::min(std::max(dx, dy), 0.0f);
    };
    float d = std::min(box(x, y, 0.22f, 0.62f), box(x, y, 0.62f, 0.22f)) - 0.12f;
    float fill = 1 - Smooth(-0.04f, 0.0f, d);
    float rim = 1 - Smooth(0.0f, 0.1f, d);
    // White core with a green-free edge so the material colour tints it evenly.
    return Color{1, 1, 1, std::max(fill, rim * 0.6f)};
  });
}

std::shared_ptr<Texture> ArtTextures::Ring() {
  return Make("ring", 128, [](float x, float y) {
    float r = std::sqrt(x * x + y * y);
    // The band peaks at radius 0.82 and has dropped to about 0.37 at 0.89, so it has faded out
    // before the texture's edge.
    float band = std::exp(-std::pow((r - 0.82f) / 0.07f, 2.0f));
    float inner = 0.25f * Smooth(0.3f, 0.8f, r) * (1 - Smooth(0.8f, 0.9f, r));
    return White(std::clamp(band + inner, 0.0f, 1.0f));
  });
}

std::shared_ptr<Texture> ArtTextures::Coin() {
  return Make("coin", 64, [](float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float a = 1 - Smooth(0.86f, 0.94f, r);
    Color gold = Color::Hex(0xFFC21F), rim = Color::Hex(0xE08A00), shine = Color::Hex(0xFFF4B0);
    Color c = r > 0.7f ? rim : gold;
    float star = StarField(x, y + 0.03f, 5, 0.5f);
    // Later steps paint over earlier ones: rim or gold, then the small star, then the highlight
    // blended on top.
    if (star < 0.45f) c = Color::Hex(0xFFE066);
    float hl = std::exp(-((x + 0.3f) * (x + 0.3f) + (y - 0.35f) * (y - 0.35f)) * 12);
    c = Color::Lerp(c, shine, hl * 0.8f);
    return Color{c.r, c.g, c.b, a};
  });
}

std::shared_ptr<Texture> ArtTextures::Puff() {
  return Make("puff", 64, [](float x, float y) {
    // Three overlapping soft discs make a cloud lump.
    auto blob = [&](float cx, float cy, float rad) {
      float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / rad;
      return 1 - Smooth(0.55f, 1.0f, d);
    };
    // The largest value is taken, not the sum, so overlaps don't show as brighter patches.
    float a = std::max({blob(0, -0.05f, 0.8f), blob(-0.35f, 0.2f, 0.55f), blob(0.35f, 0.22f, 0.5f)});
    float shade = 0.82f + 0.18f * std::clamp(y + 0.5f, 0.0f, 1.0f);
    return Color{shade, shade, shade, a};
  });
}

std::shared_ptr<Texture> ArtTextures::Glow() {
  return Make("glow", 64, [](float x, float y) {
    float r2 = x * x + y * y;
    // Without the last factor the glow would still be about 0.01 at radius 1 and could show the
    // square outline.
    return White(std::clamp(std::exp(-r2 * 4.5f) * 0.85f + std::exp(-r2 * 40) * 0.5f, 0.0f, 1.0f) *
                 (1 - Smooth(0.9f, 1.0f, std::sqrt(r2))));
  });
}

std::shared_ptr<Texture> ArtTextures::Badge(int number, Color fill) {
  // Keeps the text to one or two digits: 150 shows as 99 and -3 as 0.
  number = std::clamp(number, 0, 99);
  std::string digits = std::to_string(number);
  char key[64];
  // The key holds the number and the fill as rounded bytes, so fills that round alike share a
  // badge. Alpha is left out because the drawing ignores it.
  std::snprintf(key, sizeof key, "badge%d_%02x%02x%02x", number, Byte(fill.r), Byte(fill.g), Byte(fill.b));
  return Make(key, 64, [digits, fill](float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float a = 1 - Smooth(0.9f, 0.97f, r);
    Color c = r > 0.76f ? Color::Hex(0xFFFFFF) : Color::Lerp(fill, Color::White(), std::clamp(y * 0.25f, 0.0f, 0.25f));
    if (r > 0.88f) c = Color::Hex(0x2A2F45);
    float h = digits.size() > 1 ? 0.8f : 0.95f;
    // The dark, grown digits go first and the white ones over them; swapped, the outline would
    // cover the number.
    if (DigitInk(digits, x, y, h, 0.07f) > 0) c = Color::Hex(0x2A2F45);
    if (DigitInk(digits, x, y, h, 0) > 0) c = Color::White();
    return Color{c.r, c.g, c.b, a};
  });
}

// Drops only the cache's own references. A texture still held elsewhere lives on, and the next
// request draws a new one.
void ArtTextures::Clear() { Cache().clear(); }
