/*
 * Builds the playing field from generated geometry: vertex-coloured ground, a tiled board with
 * rails, a grid overlay and, on request, scattered scenery with weather. Build draws all layout
 * chance from one Rng seeded by the look, so the number and order of random calls are part of the
 * result, and adding one shifts everything placed after it. The prop helpers append primitives to
 * shared builders for lit and glowing parts, so the scenery ends up in at most two meshes. Colors
 * supplies the meshes, the lighting and the camera alike, which keeps ground, fog and sky in one
 * palette.
 */
#include "game/art/ArenaArt.h"

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArenaFloor.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtTextures.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Palette.h"

using engine::Color;
using engine::GameObject;
using engine::Rng;
using engine::Vec3;

namespace {

// Half the board's size. Grid lines are 4 apart starting from the negative edges, so they meet the
// far edges only with 5 columns (20 / 4) and 7 rows (28 / 4); these numbers and the cell counts
// must change together.
constexpr float kHalfW = 10, kHalfD = 14;

// One random factor scales the whole colour: an amount of 0.1 gives 0.9 to 1.1 times the original.
Color Jitter(Rng& rng, Color c, float amount) {
  float k = 1 + rng.Range(-amount, amount);
  return Palette::Scale(c, k);
}

// ------------------------------------------------------------------ props (low poly, merged)

void RoundTree(MeshBuilder& m, Rng& rng, Vec3 p, float s, Color leaf) {
  // In the props, p is the point on the ground and s scales every measure. The trunk's centre lies
  // at half its height, 0.9 of 1.8, so its foot stands on p.
  m.Add(Prim::LowCylinder, p + Vec3{0, 0.9f * s, 0}, {0.45f * s, 1.8f * s, 0.45f * s}, Palette::Wood);
  int n = 3;
  for (int i = 0; i < n; ++i) {
    Vec3 o{rng.Range(-0.5f, 0.5f) * s, (2.1f + 0.6f * i) * s, rng.Range(-0.5f, 0.5f) * s};
    // At s = 1 the crown's balls are 1.9, 1.55 and 1.2 wide at heights 2.1, 2.7 and 3.3, so they
    // overlap into one tapering shape.
    float r = (1.9f - 0.35f * i) * s;
    m.Add(Prim::LowSphere, p + o, {r, r * 0.9f, r}, Jitter(rng, leaf, 0.1f), {0, rng.Range(0.0f, 90.0f), 0});
  }
}

void Pine(MeshBuilder& m, Rng& rng, Vec3 p, float s, Color leaf, bool snow) {
  m.Add(Prim::LowCylinder, p + Vec3{0, 0.6f * s, 0}, {0.4f * s, 1.2f * s, 0.4f * s}, Palette::DarkWood);
  for (int i = 0; i < 3; ++i) {
    // At s = 1 the lowest tier spans heights 0.7 to 2.5 and the next starts at about 1.88, so no
    // trunk shows between them.
    float w = (2.4f - 0.6f * i) * s, h = (1.8f - 0.25f * i) * s;
    Vec3 c = p + Vec3{0, (1.6f + 1.05f * i) * s, 0};
    // Kept in a variable because the snow cap must turn with its tier for their facets to line up.
    float yaw = rng.Range(0.0f, 60.0f);
    m.Add(Prim::LowCone, c, {w, h, w}, Jitter(rng, leaf, 0.08f), {0, yaw, 0});
    // The cap ends at 0.505 of h above the tier's centre, just past the tip at 0.5, and is
    // slightly wider than the tier along its length, so the green does not poke through.
    if (snow) m.Add(Prim::LowCone, c + Vec3{0, h * 0.28f, 0}, {w * 0.5f, h * 0.45f, w * 0.5f}, Color::Hex(0xFFFFFF), {0, yaw, 0});
  }
}

void Rock(MeshBuilder& m, Rng& rng, Vec3 p, float s, Color c, Color cap, bool capped) {
  Vec3 size{rng.Range(1.0f, 1.6f) * s, rng.Range(0.6f, 1.1f) * s, rng.Range(1.0f, 1.5f) * s};
  // Raised by 0.3 of its height instead of 0.5, which sinks the lowest fifth into the ground and
  // hides the gap a tilted rock would leave.
  m.Add(Prim::LowSphere, p + Vec3{0, size.y * 0.3f, 0}, size, Jitter(rng, c, 0.1f),
        {rng.Range(-10.0f, 10.0f), rng.Range(0.0f, 180.0f), rng.Range(-10.0f, 10.0f)});
  // The cap's top is at 0.82 of the rock's height, against 0.8 for the untilted rock, so it shows
  // as a thin cover. The cap colour is read only here, so callers may pass an empty one when
  // capped is false.
  if (capped) m.Add(Prim::LowSphere, p + Vec3{0, size.y * 0.62f, 0}, Vec3::Scale(size, {0.8f, 0.4f, 0.8f}), cap);
}

void Bush(MeshBuilder& m, Rng& rng, Vec3 p, float s, Color c, bool flowers) {
  for (int i = 0; i < 3; ++i) {
    Vec3 o{rng.Range(-0.6f, 0.6f) * s, 0.45f * s, rng.Range(-0.6f, 0.6f) * s};
    m.Add(Prim::LowSphere, p + o, Vec3::One() * rng.Range(0.9f, 1.3f) * s, Jitter(rng, c, 0.12f));
  }
  if (flowers) {
    const Color fc[3] = {Color::Hex(0xFF5A7A), Color::Hex(0xFFE14A), Color::Hex(0xFFFFFF)};
    for (int i = 0; i < 4; ++i) {
      Vec3 o{rng.Range(-0.7f, 0.7f) * s, rng.Range(0.7f, 1.0f) * s, rng.Range(-0.7f, 0.7f) * s};
      // Relies on the integer Range leaving out its upper end: an index of 3 would be past the
      // array.
      m.Add(Prim::Sphere, p + o, Vec3::One() * 0.22f * s, fc[rng.Range(0, 3)]);
    }
  }
}

void Cactus(MeshBuilder& m, Rng& rng, Vec3 p, float s) {
  Color g = Jitter(rng, Color::Hex(0x4FB548), 0.1f);
  m.Limb(p + Vec3{0, 0.4f * s, 0}, p + Vec3{0, 2.6f * s, 0}, 0.42f * s, g);
  // Chooses which way the longer, lower arm points; the shorter, higher one takes the other side.
  // Both arms spread along x, across the view of the game camera.
  float side = rng.Value() > 0.5f ? 1.0f : -1.0f;
  m.Limb(p + Vec3{0, 1.3f * s, 0}, p + Vec3{side * 0.9f * s, 1.3f * s, 0}, 0.25f * s, g);
  m.Limb(p + Vec3{side * 0.9f * s, 1.3f * s, 0}, p + Vec3{side * 0.9f * s, 2.1f * s, 0}, 0.25f * s, g);
  m.Limb(p + Vec3{0, 1.7f * s, 0}, p + Vec3{-side * 0.7f * s, 1.7f * s, 0}, 0.2f * s, g);
  m.Limb(p + Vec3{-side * 0.7f * s, 1.7f * s, 0}, p + Vec3{-side * 0.7f * s, 2.2f * s, 0}, 0.2f * s, g);
  m.Add(Prim::Sphere, p + Vec3{0, 3.05f * s, 0}, Vec3::One() * 0.3f * s, Color::Hex(0xFF6FA8));
}

void Palm(MeshBuilder& m, Rng& rng, Vec3 p, float s) {
  Vec3 lean{rng.Range(-0.4f, 0.4f), 0, rng.Range(-0.4f, 0.4f)};
  Vec3 prev = p;
  for (int i = 1; i <= 5; ++i) {
    float t = i / 5.0f;
    // The lean grows with the square of t, so the trunk leaves the ground nearly upright and bends
    // towards the top: 0.12 of the lean at t = 0.2, three times the lean at t = 1.
    Vec3 q = p + Vec3{lean.x * t * t * 3 * s, 4.2f * t * s, lean.z * t * t * 3 * s};
    m.Limb(prev, q, (0.32f - 0.04f * i) * s, i % 2 ? Palette::Wood : Palette::DarkWood);
    prev = q;
  }
  for (int k = 0; k < 6; ++k) {
    float a = k * 60.0f + rng.Range(-10.0f, 10.0f);
    float rad = a * engine::kDeg2Rad;
    Vec3 dir{std::cos(rad), 0, std::sin(rad)};
    // After the trunk loop prev holds the top of the palm. The yaw is -a because a positive yaw
    // turns x towards negative z, while dir turns towards positive z; with the sign changed, the
    // leaf's long side follows dir. The roll of -14 lets the outer end droop.
    m.Add(Prim::LowSphere, prev + dir * 1.3f * s + Vec3{0, -0.25f * s, 0}, {2.8f * s, 0.2f * s, 0.8f * s},
          Jitter(rng, Color::Hex(0x3FBF4A), 0.12f), {0, -a, -14});
  }
  m.Add(Prim::LowSphere, prev, Vec3::One() * 0.6f * s, Color::Hex(0x8A5A34));
}

void Mushroom(MeshBuilder& m, Rng& rng, Vec3 p, float s) {
  m.Add(Prim::LowCylinder, p + Vec3{0, 0.5f * s, 0}, {0.5f * s, 1.0f * s, 0.5f * s}, Palette::Bone);
  Color cap = rng.Value() > 0.5f ? Color::Hex(0xFF4A4A) : Color::Hex(0xFF9A2A);
  m.Add(Prim::Sphere, p + Vec3{0, 1.1f * s, 0}, {1.6f * s, 0.9f * s, 1.6f * s}, cap);
  for (int i = 0; i < 4; ++i) {
    // Steps of 1.6 radians are about a quarter turn. With up to 0.5 of jitter the closest two
    // spots can come is about 0.98 radians, still too far apart to overlap.
    float a = i * 1.6f + rng.Range(0.0f, 0.5f);
    m.Add(Prim::Sphere, p + Vec3{0.5f * std::cos(a) * s, 1.4f * s, 0.5f * std::sin(a) * s}, Vec3::One() * 0.22f * s,
          Color::White());
  }
}

void Snowman(MeshBuilder& m, Vec3 p, float s) {
  m.Add(Prim::Sphere, p + Vec3{0, 0.7f * s, 0}, Vec3::One() * 1.5f * s, Color::White());
  m.Add(Prim::Sphere, p + Vec3{0, 1.75f * s, 0}, Vec3::One() * 1.0f * s, Color::White());
  // The nose points to negative z, the side the game camera looks from.
  m.Spike(p + Vec3{0, 1.8f * s, -0.45f * s}, p + Vec3{0, 1.78f * s, -0.9f * s}, 0.1f * s, Color::Hex(0xFF8A1A));
  m.Add(Prim::Cylinder, p + Vec3{0, 2.3f * s, 0}, {0.7f * s, 0.5f * s, 0.7f * s}, Color::Hex(0x2A2F45));
  // The scarf covers the joint, where the head's underside at 1.25 sinks into the body's top at
  // 1.45.
  m.Add(Prim::Torus, p + Vec3{0, 1.32f * s, 0}, {1.0f * s, 1.2f * s, 1.0f * s}, Color::Hex(0xE8283A));
}

void Crystal(MeshBuilder& lit, MeshBuilder& glow, Rng& rng, Vec3 p, float s, Color c) {
  for (int i = 0; i < 3; ++i) {
    Vec3 o{rng.Range(-0.5f, 0.5f) * s, 0, rng.Range(-0.5f, 0.5f) * s};
    // The first shard is favoured so that the cluster usually has a clear peak: 1.82 to 3.38 high,
    // against 1.12 to 2.08 for the others, times s.
    float h = rng.Range(1.4f, 2.6f) * s * (i == 0 ? 1.3f : 0.8f);
    Vec3 tilt{rng.Range(-18.0f, 18.0f), rng.Range(0.0f, 90.0f), rng.Range(-18.0f, 18.0f)};
    glow.Add(Prim::LowCone, p + o + Vec3{0, h * 0.5f, 0}, {0.7f * s, h, 0.7f * s}, Jitter(rng, c, 0.1f), tilt);
  }
  lit.Add(Prim::LowSphere, p + Vec3{0, 0.1f * s, 0}, {1.6f * s, 0.5f * s, 1.6f * s}, Color::Hex(0x5A5560));
}

void Fence(MeshBuilder& m, Vec3 a, Vec3 b, Color wood) {
  float len = Vec3::Distance(a, b);
  // At least two posts, since the spacing divides by posts - 1. A fence of 28 gets 12 + 1 = 13
  // posts, about 2.33 apart.
  int posts = std::max(2, static_cast<int>(len / 2.2f) + 1);
  for (int i = 0; i < posts; ++i) {
    Vec3 p = Vec3::Lerp(a, b, static_cast<float>(i) / (posts - 1));
    m.Add(Prim::RoundedBox, p + Vec3{0, 0.6f, 0}, {0.32f, 1.2f, 0.32f}, wood);
  }
  Vec3 d = (b - a).Normalized();
  // Turns the rail's long z side onto the line from a to b; a fence running straight along z gets
  // 0.
  float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
  for (float y : {0.45f, 0.9f})
    m.Add(Prim::RoundedBox, (a + b) * 0.5f + Vec3{0, y, 0}, {0.16f, 0.16f, len}, Palette::Scale(wood, 0.9f), {0, yaw, 0});
}

void Dune(MeshBuilder& m, Rng& rng, Vec3 p, float s, Color c) {
  // Centred on p, so the lower half lies underground and only a low mound shows.
  m.Add(Prim::Sphere, p, {rng.Range(6.0f, 10.0f) * s, 1.6f * s, rng.Range(4.0f, 7.0f) * s}, Jitter(rng, c, 0.04f),
        {0, rng.Range(0.0f, 180.0f), 0});
}

// ------------------------------------------------------------------ pieces

// The board spans about 520 pixels of the screen's height from the battle's camera, 200 from the run's.
constexpr float kBoardRoughBelowPixels = 300;

std::shared_ptr<engine::Mesh> GroundMesh(const ArenaColors& c, float size, Rng& rng) {
  // Each vertex takes two numbers from the arena's shared Rng, so another cell count also
  // rearranges the scenery placed afterwards.
  int cells = 34;
  auto m = engine::Mesh::Plane({size, size}, cells, cells);
  m->colors.resize(m->vertices.size());
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    Vec3 v = m->vertices[i];
    // Soft patches of the second ground colour, plus a little noise.
    float w = 0.5f + 0.5f * std::sin(v.x * 0.11f + 1.3f) * std::cos(v.z * 0.09f - 0.4f);
    // w runs from 0 to 1, so the second colour never makes up more than 0.8 of the mix.
    Color col = Color::Lerp(c.ground, c.groundAlt, w * 0.8f);
    m->colors[i] = Palette::Scale(col, 1 + rng.Range(-0.035f, 0.035f));
    m->vertices[i].y += rng.Range(-0.05f, 0.05f);
  }
  // Must follow the loop: the flat plane's normals no longer fit once the heights have moved.
  m->RecalculateNormals();
  m->MarkChanged();
  return m;
}

// Tiles, slab and rails of the board.
std::shared_ptr<engine::Mesh> BoardMesh(const ArenaColors& c, ArenaTheme theme, Detail detail = Detail::Fine) {
  MeshBuilder m(detail);
  // Slab under everything, a little wider than the board.
  m.Add(Prim::RoundedBox, {0, -0.75f, 0}, {2 * kHalfW + 2.2f, 1.5f, 2 * kHalfD + 2.2f}, c.border);
  m.Add(Prim::RoundedBox, {0, -0.32f, 0}, {2 * kHalfW + 1.2f, 0.3f, 2 * kHalfD + 1.2f}, c.borderTop);
  const Color heroTint = Color::Hex(0x5AA8FF), monsterTint = Color::Hex(0xFF6A5A);
  for (int y = 0; y < ArenaArt::kRows; ++y)
    for (int x = 0; x < ArenaArt::kColumns; ++x) {
      bool light = (x + y) % 2 == 0;
      Color base = light ? c.tileLight : c.tileDark;
      // The dividing line further down is fixed at z = -2, three rows of 4 from the near edge (-14
      // + 12), so it has to move if kHeroRows changes.
      bool hero = y < ArenaArt::kHeroRows;
      Color tint = hero ? heroTint : monsterTint;
      float amount = theme == ArenaTheme::Volcano ? 0.22f : 0.2f;
      Color col = Color::Lerp(base, tint, amount);
      Vec3 ctr = ArenaArt::CellCenter(x, y);
      // Tiles of 3.82 in cells of 4 leave joints of 0.18 where the slab shows, and their tops at
      // 0.02 stand just above the slab's top at 0.
      m.Add(Prim::RoundedBox, {ctr.x, -0.08f, ctr.z}, {3.82f, 0.2f, 3.82f}, col);
    }
  // The line between the two sides.
  m.Add(Prim::RoundedBox, {0, 0.0f, -2}, {2 * kHalfW, 0.08f, 0.18f}, Color::Hex(0xFFFFFF));
  // Rails along the edges, low so they never hide a unit's feet from the camera.
  Color rail = Palette::Scale(c.border, 1.12f);
  m.Add(Prim::RoundedBox, {-kHalfW - 0.55f, 0.12f, 0}, {0.7f, 0.55f, 2 * kHalfD + 1.8f}, rail);
  m.Add(Prim::RoundedBox, {kHalfW + 0.55f, 0.12f, 0}, {0.7f, 0.55f, 2 * kHalfD + 1.8f}, rail);
  m.Add(Prim::RoundedBox, {0, 0.12f, kHalfD + 0.55f}, {2 * kHalfW + 1.8f, 0.55f, 0.7f}, rail);
  // The rail nearest the game camera is lower than the others, with its top at 0.25 instead of
  // about 0.4, because it stands in front of the first row.
  m.Add(Prim::RoundedBox, {0, 0.05f, -kHalfD - 0.55f}, {2 * kHalfW + 1.8f, 0.4f, 0.7f}, rail);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      m.Add(Prim::RoundedBox, {sx * (kHalfW + 0.55f), 0.25f, sz * (kHalfD + 0.55f)}, {1.1f, 0.9f, 1.1f},
            Palette::Scale(c.border, 0.85f));
  return m.Build();
}

std::shared_ptr<engine::Mesh> GridMesh(Detail detail = Detail::Fine) {
  MeshBuilder m(detail);
  const float w = 0.09f;
  // Runs up to and including kColumns, since a row of cells has one more line than it has cells.
  // The lines are white so that the material alone decides tint and transparency.
  for (int x = 0; x <= ArenaArt::kColumns; ++x)
    m.Add(Prim::Box, {-kHalfW + 4.0f * x, 0, 0}, {w, 0.01f, 2 * kHalfD}, Color::White());
  for (int y = 0; y <= ArenaArt::kRows; ++y)
    m.Add(Prim::Box, {0, 0, -kHalfD + 4.0f * y}, {2 * kHalfW, 0.01f, w}, Color::White());
  // Soft dots at the crossings.
  for (int x = 0; x <= ArenaArt::kColumns; ++x)
    for (int y = 0; y <= ArenaArt::kRows; ++y)
      m.Add(Prim::Cylinder, {-kHalfW + 4.0f * x, 0, -kHalfD + 4.0f * y}, {0.3f, 0.01f, 0.3f}, Color::White());
  return m.Build();
}

bool OnBoardOrNear(Vec3 p, float r) {
  // r is the prop's own reach. With r = 2.5 its centre must be at least 14.7 from the middle in x
  // or 18.7 in z, which also keeps the strip with the side fences at 13.5 free.
  return std::fabs(p.x) < kHalfW + 2.2f + r && std::fabs(p.z) < kHalfD + 2.2f + r;
}

}  // namespace

const char* ArenaArt::ThemeName(ArenaTheme t) {
  switch (t) {
    case ArenaTheme::Meadow: return "Meadow";
    case ArenaTheme::Desert: return "Desert";
    case ArenaTheme::Snow: return "Snow";
    case ArenaTheme::Volcano: return "Volcano";
    case ArenaTheme::Jungle: return "Jungle";
  }
  // Reached only by a value outside the enum; Colors falls back to the same theme.
  return "Meadow";
}

ArenaColors ArenaArt::Colors(ArenaTheme t) {
  using C = Color;
  // The values fill ArenaColors by position, so reordering its fields would shift the colours of
  // every theme. The closing string repeats the seventh colour as text, and the two must be edited
  // together.
  switch (t) {
    case ArenaTheme::Desert:
      return {C::Hex(0xF5CD80), C::Hex(0xE9B465), C::Hex(0xFFE7B0), C::Hex(0xF4CE8E), C::Hex(0xC98C52),
              C::Hex(0xE2A868), C::Hex(0x7CC8FF), C::Hex(0xFFE2B0), C::Hex(0xC8E4FF), C::Hex(0xE8C8A0),
              C::Hex(0xB08050), C::Hex(0xFFF0D8), "#7CC8FF"};
    case ArenaTheme::Snow:
      return {C::Hex(0xEEF7FF), C::Hex(0xD5E9FA), C::Hex(0xFFFFFF), C::Hex(0xDDEEFF), C::Hex(0x7FA8D8),
              C::Hex(0xA8CCF0), C::Hex(0x8FC4FF), C::Hex(0xE2F2FF), C::Hex(0xD8ECFF), C::Hex(0xB0C8E0),
              C::Hex(0x8098B8), C::Hex(0xFFFFFF), "#8FC4FF"};
    case ArenaTheme::Volcano:
      return {C::Hex(0x5A4040), C::Hex(0x3E2C30), C::Hex(0xB08A70), C::Hex(0x947060), C::Hex(0x2E2630),
              C::Hex(0x4A3A42), C::Hex(0x5A2A3A), C::Hex(0xFF9A5A), C::Hex(0xFFC8A0), C::Hex(0xB07070),
              C::Hex(0x604040), C::Hex(0xFFE0C0), "#5A2A3A"};
    case ArenaTheme::Jungle:
      return {C::Hex(0x4FBF58), C::Hex(0x3A9F4A), C::Hex(0xB8E890), C::Hex(0x94D474), C::Hex(0x7A8A6A),
              C::Hex(0x9AAA84), C::Hex(0x6FD6C8), C::Hex(0xD8FFE8), C::Hex(0xC8F0E0), C::Hex(0x9AC8A0),
              C::Hex(0x507050), C::Hex(0xFFF6E0), "#6FD6C8"};
    case ArenaTheme::Meadow:
    default:
      return {C::Hex(0x7CCF4A), C::Hex(0x5DB83C), C::Hex(0xC8F08A), C::Hex(0xA2DC68), C::Hex(0xA8703F),
              C::Hex(0xC88A50), C::Hex(0x6CC8FF), C::Hex(0xD0F0FF), C::Hex(0xCDE6FF), C::Hex(0xB0C8A8),
              C::Hex(0x6E7A58), C::Hex(0xFFF4E0), "#6CC8FF"};
  }
}

void ArenaArt::ApplyLighting(engine::World& world, ArenaTheme t) {
  ArenaColors c = Colors(t);
  engine::RenderSettings& settings = engine::RenderSettings::Of(world);
  settings.ambientSky = c.ambientSky;
  settings.ambientEquator = c.ambientEquator;
  settings.ambientGround = c.ambientGround;
  settings.ambientIntensity = 1.0f;
  settings.fog = true;
  // The same colour as the lower end of the camera's gradient, so distant ground fades into the
  // background instead of ending at a visible edge.
  settings.fogColor = c.skyBottom;
  // The board's far corners are about 66.5 units from the game camera when the arena stands at the
  // origin, so fog from 70 on leaves the board clear.
  settings.fogStart = 70;
  settings.fogEnd = 150;
}

void ArenaArt::PlaceGameCamera(engine::Camera& cam, ArenaTheme t) {
  ArenaColors c = Colors(t);
  cam.fieldOfView = 52;
  cam.nearClipPlane = 0.5f;
  // Well past the fog's end at 150, so scenery has faded completely before the plane could cut it
  // off.
  cam.farClipPlane = 300;
  cam.clearFlags = engine::CameraClearFlags::Gradient;
  cam.backgroundColor = c.skyTop;
  cam.backgroundBottom = c.skyBottom;
  // Behind the hero rows, looking down at about 56 degrees at a point a little past the middle.
  cam.transform().SetPosition({0, 36, -41});
  // Must come after SetPosition, because the direction depends on where the camera stands.
  cam.transform().LookAt({0, 0, -2.5f});
}

ArenaParts ArenaArt::Build(GameObject& root, const ArenaLook& look) {
  engine::World& world = root.world();
  ArenaColors c = Colors(look.theme);
  // The theme is mixed in so that one seed scatters props differently in each theme. The final 1
  // keeps a zero seed with a zero theme from giving the Rng 0.
  Rng rng(look.seed * 2654435761u + static_cast<uint32_t>(look.theme) * 97u + 1);
  ArenaParts out;
  // Paired with EndBuild at the bottom; an early return added in between would leave the build
  // open.
  world.BeginBuild();

  out.ground = world.CreateObject("Ground", &root.transform());
  // The props use the same -0.9 as their ground height, so the two must change together. The shift
  // of 14 puts more of the ground ahead of the camera than behind it.
  out.ground->transform().SetLocalPosition({0, -0.9f, 14});
  out.ground->AddComponent<engine::MeshRenderer>(GroundMesh(c, look.groundSize, rng), ArtMaterials::Ground())
      ->staticScenery = true;

  out.board = world.CreateObject("Board", &root.transform());
  auto* board = out.board->AddComponent<engine::MeshRenderer>(BoardMesh(c, look.theme), ArtMaterials::Ground());
  board->staticScenery = true;
  // Seen from the run, far down the road, the tiles' rounded edges are below a pixel.
  board->lowQualityMesh = BoardMesh(c, look.theme, Detail::Rough);
  board->lowQualityBelowPixels = kBoardRoughBelowPixels;
  out.floor = out.board->AddComponent<ArenaFloor>();
  Vec3 origin = root.transform().Position();
  // World positions taken from the root as it stands now, so the root has to be placed before
  // Build runs. Only its position counts, not its rotation or scale.
  out.floor->min = origin + Vec3{-kHalfW, kBoardTop, -kHalfD};
  out.floor->max = origin + Vec3{kHalfW, kBoardTop, kHalfD};
  out.floor->height = origin.y + kBoardTop;

  out.gridPlane = world.CreateObject("GridPlane", &root.transform());
  // Lifted slightly off the board's top, since surfaces at the same depth would flicker.
  out.gridPlane->transform().SetLocalPosition({0, kBoardTop + 0.035f, 0});
  auto* grid = out.gridPlane->AddComponent<engine::MeshRenderer>(GridMesh(), ArtMaterials::SeeThrough(Color{1, 1, 1, 0.55f}));
  grid->lowQualityMesh = GridMesh(Detail::Rough);
  grid->lowQualityBelowPixels = kBoardRoughBelowPixels;

  if (look.decorations) {
    out.decoration = world.CreateObject("Decoration", &root.transform());
    MeshBuilder lit, glow;
    // Finds a free place by trial: it draws a point, drops half of those beyond 26 to either side,
    // and rejects any that touch the board's surroundings.
    auto spot = [&](float r) {
      for (int tries = 0; tries < 60; ++tries) {
        Vec3 p{rng.Range(-40.0f, 40.0f), -0.9f, rng.Range(-26.0f, 70.0f)};
        // Denser close to the board, where the camera sees most.
        if (std::fabs(p.x) > 26 && rng.Value() < 0.5f) continue;
        if (!OnBoardOrNear(p, r)) return p;
      }
      // Ends the search after 60 failed tries with a fixed point that is clear of the board.
      return Vec3{-30, -0.9f, 40};
    };
    int count = 70;
    for (int i = 0; i < count; ++i) {
      float s = rng.Range(0.8f, 1.3f);
      Vec3 p = spot(2.5f * s);
      // Ten equally likely values, so the limits below read as tenths: the meadow gets 3 round
      // trees, 2 pines, 3 bushes and 2 rocks in ten on average.
      int pick = rng.Range(0, 10);
      switch (look.theme) {
        case ArenaTheme::Meadow:
          if (pick < 3) RoundTree(lit, rng, p, s, Color::Hex(0x5CC24A));
          else if (pick < 5) Pine(lit, rng, p, s, Color::Hex(0x3E9E4A), false);
          else if (pick < 8) Bush(lit, rng, p, s, Color::Hex(0x6CCC50), true);
          else Rock(lit, rng, p, s, Color::Hex(0xB0B4BC), {}, false);
          break;
        case ArenaTheme::Desert:
          if (pick < 4) Cactus(lit, rng, p, s);
          else if (pick < 7) Rock(lit, rng, p, s * 1.3f, Color::Hex(0xD88A50), {}, false);
          else if (pick < 8) Palm(lit, rng, p, s);
          else Dune(lit, rng, p + Vec3{0, -0.3f, 0}, s * 0.6f, c.groundAlt);
          break;
        case ArenaTheme::Snow:
          if (pick < 5) Pine(lit, rng, p, s, Color::Hex(0x2E8A6A), true);
          else if (pick < 7) Rock(lit, rng, p, s, Color::Hex(0x8C9AB0), Color::White(), true);
          else if (pick < 9) Crystal(lit, glow, rng, p, s, Color::Hex(0x8FE8FF));
          else Snowman(lit, p, s);
          break;
        case ArenaTheme::Volcano:
          if (pick < 4) Rock(lit, rng, p, s * 1.2f, Color::Hex(0x3A3036), {}, false);
          else if (pick < 7) Crystal(lit, glow, rng, p, s, Color::Hex(0xFF6A2A));
          else {
            // Lava pool: a glowing disc with a dark rim.
            lit.Add(Prim::LowCylinder, p + Vec3{0, 0.02f, 0}, {4.4f * s, 0.3f, 3.4f * s}, Color::Hex(0x2A2024));
            // Each disc's top is a little higher than the one around it, 0.17, 0.22 and 0.24 above
            // p, so the layers never share a plane.
            glow.Add(Prim::Cylinder, p + Vec3{0, 0.12f, 0}, {3.6f * s, 0.2f, 2.7f * s}, Color::Hex(0xFF7A1A));
            glow.Add(Prim::Cylinder, p + Vec3{0, 0.14f, 0}, {2.0f * s, 0.2f, 1.4f * s}, Color::Hex(0xFFC83A));
          }
          break;
        case ArenaTheme::Jungle:
          // Bushes take picks 6 to 8 and only 8 bears flowers, so about one bush in three does.
          if (pick < 4) Palm(lit, rng, p, s);
          else if (pick < 6) Mushroom(lit, rng, p, s * 1.2f);
          else if (pick < 9) Bush(lit, rng, p, s * 1.3f, Color::Hex(0x2FA848), pick == 8);
          else Rock(lit, rng, p, s, Color::Hex(0x8A9A80), Color::Hex(0x4FBF58), true);
          break;
      }
    }
    // A few set pieces that give each theme its silhouette.
    if (look.theme == ArenaTheme::Meadow || look.theme == ArenaTheme::Jungle) {
      Color wood = Color::Hex(0xC08A50);
      Fence(lit, {-kHalfW - 3.5f, -0.9f, -kHalfD}, {-kHalfW - 3.5f, -0.9f, kHalfD}, wood);
      Fence(lit, {kHalfW + 3.5f, -0.9f, -kHalfD}, {kHalfW + 3.5f, -0.9f, kHalfD}, wood);
    }
    if (look.theme == ArenaTheme::Volcano)
      for (float x : {-34.0f, 30.0f}) {
        Vec3 p{x, -0.9f, 62};
        lit.Add(Prim::LowCone, p + Vec3{0, 7, 0}, {26, 14, 26}, Color::Hex(0x3A2C30));
        // Turned upside down, this cone widens from 12 to 14.4 above the ground and swallows the
        // mountain's tip at 14, which makes it look like a glowing crater.
        glow.Add(Prim::LowCone, p + Vec3{0, 13.2f, 0}, {6.5f, 2.4f, 6.5f}, Color::Hex(0xFF7A1A), {180, 0, 0});
      }
    // Never edited once built: after the upload only the GL needs the scenery's arrays.
    auto flat = MeshBuilder::Flatten(*lit.Build());
    flat->releaseAfterUpload = true;
    out.decoration->AddComponent<engine::MeshRenderer>(flat, ArtMaterials::VertexLit())->staticScenery = true;
    // Only crystals, lava pools and craters add to glow, so themes without them get no extra
    // object.
    if (!glow.Empty()) {
      GameObject* g = world.CreateObject("Glow", &out.decoration->transform());
      auto glowFlat = MeshBuilder::Flatten(*glow.Build());
      glowFlat->releaseAfterUpload = true;
      g->AddComponent<engine::MeshRenderer>(glowFlat, ArtMaterials::VertexUnlit())->staticScenery = true;
    }
    if (look.theme == ArenaTheme::Volcano || look.theme == ArenaTheme::Snow) {
      // Embers or snowflakes drifting over the whole arena.
      GameObject* fx = world.CreateObject("Weather", &root.transform());
      // A child of the root and not of the decoration, so hiding the decoration object leaves the
      // weather running.
      fx->transform().SetLocalPosition({0, 14, 10});
      auto* ps = fx->AddComponent<engine::ParticleSystem>();
      bool snow = look.theme == ArenaTheme::Snow;
      ps->main.loop = true;
      ps->main.startLifetime = {5, 8};
      ps->main.startSpeed = {0.3f, 1.0f};
      ps->main.startSize = snow ? engine::MinMax{0.2f, 0.45f} : engine::MinMax{0.15f, 0.35f};
      ps->main.startColor = snow ? Color{1, 1, 1, 0.9f} : Color::Hex(0xFFA040);
      // Snow sinks slowly; the negative value makes embers rise.
      ps->main.gravityModifier = snow ? 0.03f : -0.02f;
      ps->main.simulationSpace = engine::SimulationSpace::World;
      ps->main.maxParticles = 220;
      // With lifetimes of 5 to 8 seconds, 30 a second keeps about 195 particles alive, below the
      // limit of 220.
      ps->emission.rateOverTime = 30;
      ps->shape.shape = engine::ParticleShape::Box;
      ps->shape.boxSize = {60, 12, 70};
      ps->render.additive = !snow;
      // Runs the first 6 seconds at once, so the air is already full when the arena appears. It
      // has to follow the settings above, which shape the particles it emits.
      ps->Simulate(6.0f, true, true);
    }
  }
  world.EndBuild();
  return out;
}
