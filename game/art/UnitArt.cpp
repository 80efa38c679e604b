/*
 * Models heroes, monsters and bosses in code from primitive shapes and turns them into object
 * trees ready to pose and animate. A look is first resolved to a blueprint: the builder for its
 * kind adds named parts to a Rig, which bakes their lit and glowing meshes, and the result is
 * cached under a text key so that units of one look share them. Build then makes a separate object
 * tree per unit and adds extras such as halos, badge, aura and shadow. Undrawn looks use a
 * blueprint too, but get little more than the anchor points and an optional animator.
 */
#include "game/art/UnitArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtTextures.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Palette.h"
#include "game/art/UnitAnimatorController.h"
#include "game/art/UnitPose.h"
#include "game/art/NearCameraFade.h"
#include "game/art/UnitSkin.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

namespace {

// Parent index of a part that hangs straight from the model node. Rig::Find returns the same value
// for a name it does not know, so a part hung on a missing one would land on the model node as
// well.
constexpr int kModel = -1;
// A unit shorter than this on screen (pixels) draws its coarse meshes: a board's units do, the run's
// close-up does not. All parts of a unit switch together.
constexpr float kLowDetailBelowPixels = 150;
// At low quality, shorter than this a unit draws its rough meshes (a board's units do, the master in the run
// does not), and its far ones below the second (the board seen from the start of the run).
constexpr float kRoughBelowPixels = 100;
constexpr float kFarBelowPixels = 32;

// The two factors run in opposite directions: a smaller k makes Dark darker, while a bigger k
// takes Light further towards white.
Color Dark(Color c, float k = 0.72f) { return Palette::Scale(c, k); }
Color Light(Color c, float k = 0.35f) { return Color::Lerp(c, Color::White(), k); }

// ------------------------------------------------------------------ blueprint

struct PartSpec {
  // Build reports Body, Head, ArmL, ArmR, Weapon, LegL and LegR in UnitParts by exact spelling.
  // Parts with other names, such as Shield or Wings, are created and follow their parent but are
  // not reported.
  std::string name;
  // Index into Blueprint::parts. It must be lower than the part's own index, because Build creates
  // the objects in list order and takes the parent from those already made.
  int parent = kModel;
  // Both are in the parent's space. The position is also the joint the part turns about, which is
  // why arms and legs are drawn downwards from their origin.
  Vec3 pos, euler;
  // Null when nothing was drawn into that builder. The part still gets its object then, only
  // without a renderer for that mesh.
  std::shared_ptr<Mesh> lit, glow;
  std::shared_ptr<Mesh> litLow, glowLow;      // the same shapes with fewer faces
  std::shared_ptr<Mesh> litRough, glowRough;  // and with fewer still, for low quality
  std::shared_ptr<Mesh> litFar, glowFar;      // and for low quality in the distance
};

// A soft sprite that makes an eye shine. The position is in the space of the part it hangs from,
// and the size is in model units until Build scales it.
struct Halo {
  int part;
  Vec3 pos;
  Color color;
  float size;
};

// What the units of one look share. Lengths are unscaled model units: a height of 1.22 with a
// modelScale of 1.22 puts the top of the head at about 1.49. The builders fill in parts, style and
// shape data; BlueprintOf sets the flags, the scale and the badge afterwards.
struct Blueprint {
  std::vector<PartSpec> parts;
  bool drawn = true;
  float modelScale = 1;
  bool ranged = false;
  // Read for ranged units that are not bosses. Anchor gives bosses a fixed point of its own, and
  // other melee units get no fire point at all.
  Vec3 firePoint;
  float height = 1.2f;
  float shadow = 0.5f;
  UnitPoseStyle style = UnitPoseStyle::Melee;
  bool badge = false;
  int badgeNumber = 1;
  Color badgeColor;
  bool hero = true;
  bool aura = false;
  Color auraColor;
  std::vector<Halo> halos;
  // Part that carries the burning fuse, or -1 for a model without one.
  int fusePart = -1;
  Vec3 fusePos;
  Color fuseColor = Palette::Fire;
};

// Collects the parts while a model is drawn; each part has a lit and a glowing mesh.
class Rig {
 public:
  // The detail goes to the mesh builders and nowhere else. Number, order and placement of the
  // parts therefore do not depend on it, and BlueprintOf relies on that when it pairs the meshes
  // of several passes by index.
  Rig(Blueprint& bp, Detail detail) : bp_(bp), detail_(detail) {}
  // Returns the index that L, G and later parts use. The blueprint has to be empty when the Rig
  // starts, since one index addresses both the part list and the drafts, and the two grow together
  // here.
  int Part(const std::string& name, int parent, Vec3 pos, Vec3 euler = {}) {
    bp_.parts.push_back({name, parent, pos, euler});
    drafts_.push_back(std::make_unique<Draft>(detail_));
    return static_cast<int>(bp_.parts.size() - 1);
  }
  MeshBuilder& L(int i) { return drafts_[static_cast<size_t>(i)]->lit; }
  MeshBuilder& G(int i) { return drafts_[static_cast<size_t>(i)]->glow; }
  // The first match wins, so a name should occur once per model.
  int Find(const std::string& name) const {
    for (size_t i = 0; i < bp_.parts.size(); ++i)
      if (bp_.parts[i].name == name) return static_cast<int>(i);
    return -1;
  }
  // Has to run after the builder function is done: shapes added to a draft later would not reach
  // the blueprint. Empty drafts are skipped, which leaves their mesh pointers null.
  void Finish() {
    for (size_t i = 0; i < drafts_.size(); ++i) {
      if (!drafts_[i]->lit.Empty()) bp_.parts[i].lit = drafts_[i]->lit.Build();
      if (!drafts_[i]->glow.Empty()) bp_.parts[i].glow = drafts_[i]->glow.Build();
    }
  }

 private:
  struct Draft {
    explicit Draft(Detail detail) : lit(detail), glow(detail) {}
    MeshBuilder lit, glow;
  };
  Blueprint& bp_;
  Detail detail_;
  // Each draft has its own heap allocation so that the references handed out by L and G survive
  // when this vector grows. Builders keep such references while they add more parts; storing
  // drafts by value would leave those dangling.
  std::vector<std::unique_ptr<Draft>> drafts_;
};

// Two big cartoon eyes with a highlight, looking slightly forward (+Z).
void Eyes(MeshBuilder& m, float y, float z, float spread, float size, Color iris, bool sclera) {
  // With sclera, a flattened iris sits in front of a white ball and slightly towards the nose
  // (0.95 of the spread). Without it, the iris colour alone makes the eye.
  for (float s : {-1.0f, 1.0f}) {
    if (sclera) {
      m.Add(Prim::Sphere, {s * spread, y, z}, {size * 1.5f, size * 1.7f, size * 0.8f}, Palette::EyeWhite);
      m.Add(Prim::Sphere, {s * spread * 0.95f, y - size * 0.1f, z + size * 0.32f}, {size * 0.8f, size, size * 0.4f},
            iris);
    } else {
      m.Add(Prim::Sphere, {s * spread, y, z}, {size * 0.8f, size * 1.1f, size * 0.45f}, iris);
    }
    // The highlight is shifted to +X on both eyes instead of being mirrored, as if lit from one
    // side. Its depth follows the front of the iris: about 0.5 of the size with a white ball
    // behind it, about 0.22 without.
    m.Add(Prim::Sphere, {s * spread + size * 0.2f, y + size * 0.25f, z + size * (sclera ? 0.5f : 0.22f)},
          {size * 0.32f, size * 0.32f, size * 0.15f}, Palette::EyeWhite);
  }
}

void Teeth(MeshBuilder& m, Vec3 c, float width, int n, float size, bool up) {
  // Each tooth stands in the middle of its share of the width. With width 0.34 and five teeth
  // around x = 0 the share is 0.068, so they stand from -0.136 to 0.136 and none touches the
  // corner of the mouth.
  for (int i = 0; i < n; ++i) {
    float x = c.x - width / 2 + width * (i + 0.5f) / n;
    Vec3 base{x, c.y, c.z};
    m.Spike(base, base + Vec3{0, up ? size : -size, size * 0.2f}, size * 0.45f, Palette::Bone);
  }
}

// ------------------------------------------------------------------ weapons (in weapon space)

void Sword(MeshBuilder& m, MeshBuilder& glow, int level, Color armour) {
  // The blade grows at levels 6 and 12. These steps are the sword's own and do not follow the
  // armour tiers: level 11 still has the 0.52 blade and level 12 the 0.62 one.
  float len = level >= 12 ? 0.62f : level >= 6 ? 0.52f : 0.42f;
  float wid = level >= 12 ? 0.13f : level >= 6 ? 0.1f : 0.08f;
  m.Limb({0, -0.07f, 0}, {0, 0.05f, 0}, 0.028f, Palette::Leather);
  m.Add(Prim::Sphere, {0, -0.09f, 0}, Vec3::One() * 0.06f, Palette::Gold);
  m.Add(Prim::RoundedBox, {0, 0.075f, 0}, {wid + 0.14f, 0.045f, 0.07f}, level >= 6 ? Palette::Gold : armour);
  Color blade = level >= 12 ? Palette::Crystal : Palette::Steel;
  m.Add(Prim::RoundedBox, {0, 0.1f + len / 2, 0}, {wid, len, 0.03f}, blade);
  // The point is a square turned by 45 degrees at the end of the blade. The factor 0.72 makes its
  // diagonal match the blade: for a width of 0.1 the side is 0.072 and the diagonal about 0.102.
  m.Add(Prim::Box, {0, 0.1f + len, 0}, Vec3{wid, wid, 0.03f} * 0.72f, blade, {0, 0, 45});
  if (level >= 6) glow.Add(Prim::Sphere, {0, 0.075f, 0.035f}, {0.05f, 0.05f, 0.02f}, Color::Hex(0xFF4060));
  // Slightly deeper than the blade (0.036 against 0.03), so the glowing strip shows on both faces
  // instead of being buried inside.
  if (level >= 12) glow.Add(Prim::Box, {0, 0.1f + len / 2, 0}, {wid * 0.35f, len * 0.9f, 0.036f}, Color::Hex(0xD8FFFF));
}

void Shield(MeshBuilder& m, MeshBuilder& glow, int tier, Color side, Color armour) {
  // The shield is drawn lying flat with its decorated face towards +Y; the part's 90 degree turn
  // in BuildHero stands it up. In the long form the team-coloured plate rises above a wider armour
  // plate, which is left showing as a rim.
  if (tier >= 2) {
    m.Add(Prim::SoftBox, {0, 0, 0}, {0.34f, 0.07f, 0.42f}, side);
    m.Add(Prim::SoftBox, {0, -0.01f, 0}, {0.38f, 0.06f, 0.46f}, armour);
    m.Add(Prim::Box, {0, 0.04f, 0}, {0.05f, 0.02f, 0.3f}, Palette::Gold);
    m.Add(Prim::Box, {0, 0.04f, 0.04f}, {0.22f, 0.02f, 0.05f}, Palette::Gold);
    if (tier >= 3) glow.Add(Prim::Sphere, {0, 0.05f, 0.04f}, {0.07f, 0.03f, 0.07f}, Palette::Crystal);
  } else {
    m.Add(Prim::Cylinder, {0, 0, 0}, {0.36f, 0.06f, 0.36f}, side);
    m.Add(Prim::Torus, {0, 0, 0}, {0.37f, 0.45f, 0.37f}, armour);
    m.Add(Prim::Sphere, {0, 0.035f, 0}, {0.1f, 0.06f, 0.1f}, tier == 0 ? Palette::Steel : Palette::Gold);
  }
}

void Bow(MeshBuilder& m, Color trim) {
  const int n = 7;
  Vec3 prev;
  // Eight points from -65 to +65 degrees make seven straight pieces of the bow. The first pass has
  // no previous point yet, so it only stores one.
  for (int k = 0; k <= n; ++k) {
    float a = (-65.0f + 130.0f * k / n) * engine::kDeg2Rad;
    Vec3 p{0, 0.34f * std::sin(a), 0.12f * std::cos(a) - 0.02f};
    if (k > 0) m.Limb(prev, p, 0.024f, Palette::Wood);
    prev = p;
  }
  // Same formula as the arc at 65 degrees, which makes the string end exactly where the wood does.
  // A change to the arc's angle or radii has to be repeated here.
  Vec3 top{0, 0.34f * std::sin(65 * engine::kDeg2Rad), 0.12f * std::cos(65 * engine::kDeg2Rad) - 0.02f};
  Vec3 bot{top.x, -top.y, top.z};
  m.Limb(top, bot, 0.007f, Palette::EyeWhite);
  m.Add(Prim::Sphere, top, Vec3::One() * 0.05f, trim);
  m.Add(Prim::Sphere, bot, Vec3::One() * 0.05f, trim);
  m.Limb({0, -0.05f, 0.1f}, {0, 0.05f, 0.1f}, 0.03f, Palette::Leather);
}

void Gun(MeshBuilder& m, MeshBuilder& glow, Color side, Color trim) {
  // Barrel along -Y: held at the side it points down, aimed it points forward.
  m.Add(Prim::RoundedBox, {0, -0.06f, 0.06f}, {0.11f, 0.24f, 0.15f}, side);
  m.Add(Prim::Cylinder, {0, -0.26f, 0.08f}, {0.08f, 0.2f, 0.08f}, Palette::Steel);
  m.Add(Prim::Torus, {0, -0.36f, 0.08f}, {0.12f, 0.5f, 0.12f}, trim);
  m.Add(Prim::RoundedBox, {0, 0.03f, -0.0f}, {0.08f, 0.1f, 0.08f}, Palette::Cloth);
  glow.Add(Prim::Sphere, {0, -0.05f, 0.14f}, {0.07f, 0.1f, 0.05f}, Palette::Electric);
  glow.Add(Prim::Sphere, {0, -0.37f, 0.08f}, {0.05f, 0.02f, 0.05f}, Palette::Electric);
}

void Staff(MeshBuilder& m, MeshBuilder& glow, Color shaft, Color orb, Color trim, bool skull) {
  m.Limb({0, -0.36f, 0}, {0, 0.42f, 0}, 0.028f, shaft);
  m.Add(Prim::Torus, {0, 0.43f, 0}, {0.16f, 0.6f, 0.16f}, trim);
  // The skull form stacks a skull and a round orb on the shaft. The other form makes a crystal
  // from two cones set base to base, the lower one turned over by 180 degrees.
  if (skull) {
    m.Add(Prim::Sphere, {0, 0.5f, 0}, {0.15f, 0.14f, 0.14f}, Palette::Bone);
    m.Add(Prim::Sphere, {-0.03f, 0.5f, 0.06f}, Vec3::One() * 0.035f, Palette::EyeDark);
    m.Add(Prim::Sphere, {0.03f, 0.5f, 0.06f}, Vec3::One() * 0.035f, Palette::EyeDark);
    glow.Add(Prim::Sphere, {0, 0.63f, 0}, Vec3::One() * 0.13f, orb);
  } else {
    glow.Add(Prim::Cone, {0, 0.58f, 0}, {0.13f, 0.16f, 0.13f}, orb);
    glow.Add(Prim::Cone, {0, 0.44f, 0}, {0.13f, 0.12f, 0.13f}, orb, {180, 0, 0});
  }
}

void Club(MeshBuilder& m, int tier, Color metal) {
  // 0 is a spiked wooden club, 1 an axe, and anything else a mace. The metal colour is used by the
  // axe and the mace only.
  if (tier == 0) {
    m.Limb({0, -0.06f, 0}, {0, 0.2f, 0}, 0.035f, Palette::DarkWood);
    m.Add(Prim::Sphere, {0, 0.32f, 0}, {0.17f, 0.34f, 0.17f}, Palette::Wood);
    for (int i = 0; i < 4; ++i) {
      // Four spikes a quarter turn apart; i % 2 lifts every other one by 0.05 so that they do not
      // form a single ring.
      float a = i * 90.0f * engine::kDeg2Rad;
      Vec3 d{std::cos(a), 0, std::sin(a)};
      m.Spike(Vec3{0, 0.34f + 0.05f * (i % 2), 0} + d * 0.07f, Vec3{0, 0.36f + 0.05f * (i % 2), 0} + d * 0.14f, 0.02f,
              Palette::Steel);
    }
  } else if (tier == 1) {
    m.Limb({0, -0.08f, 0}, {0, 0.42f, 0}, 0.03f, Palette::DarkWood);
    m.Add(Prim::RoundedBox, {0.09f, 0.36f, 0}, {0.16f, 0.2f, 0.035f}, metal);
    m.Add(Prim::Sphere, {0.17f, 0.36f, 0}, {0.06f, 0.22f, 0.04f}, Light(metal, 0.3f));
  } else {
    m.Limb({0, -0.08f, 0}, {0, 0.36f, 0}, 0.03f, Palette::DarkWood);
    Vec3 c{0, 0.43f, 0};
    m.Add(Prim::Sphere, c, Vec3::One() * 0.2f, metal);
    // No spike points straight down, because the shaft enters the head there.
    const Vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0.7f, 0.7f, 0}, {-0.7f, 0.7f, 0}};
    for (Vec3 d : dirs) m.Spike(c + d * 0.08f, c + d * 0.19f, 0.035f, Palette::Bone);
  }
}

// ------------------------------------------------------------------ level marks

// Each level inside a tier gets its own colour and one more stripe, so no two levels look alike.
constexpr Color kStepColors[5] = {Color::Hex(0xF4F4F4), Color::Hex(0x4FE36B), Color::Hex(0x3FA2FF),
                                  Color::Hex(0xB45CFF), Color::Hex(0xFF8A2A)};

// Position of a level inside its tier, counted from 0. Level 8 in tier 1 gives 8 - 6 = 2, which
// means three stripes and the third colour. The table has to match the levels at which
// Palette::HeroTier changes, and the tier has to stay within 0 to 3.
int HeroStep(int lv) {
  static constexpr int kTierStart[4] = {1, 6, 10, 15};
  return lv - kTierStart[Palette::HeroTier(lv)];
}

// A plate with step + 1 gold stripes on the side of `m` the camera sees (centre, facing +z or -z).
void LevelMarks(MeshBuilder& m, int step, Vec3 centre, float facing) {
  // The clamp protects the colour table only; the number of stripes still follows the step as
  // given.
  const Color plate = kStepColors[std::clamp(step, 0, 4)];
  const int stripes = step + 1;
  // The plate grows with its stripes and keeps them centred. Three stripes give a height of 0.19
  // and offsets of -0.05, 0 and 0.05. The facing sign pushes them out of the visible side of the
  // plate.
  const float h = 0.05f * stripes + 0.04f;
  m.Add(Prim::RoundedBox, centre, {0.24f, h, 0.04f}, plate);
  for (int i = 0; i < stripes; ++i)
    m.Add(Prim::Box, centre + Vec3{0, -h / 2 + 0.045f + 0.05f * i, facing * 0.025f}, {0.18f, 0.026f, 0.02f},
          Palette::Gold);
}

// ------------------------------------------------------------------ heroes

void BuildHero(Rig& r, const UnitLook& L, Blueprint& bp) {
  // Shapes stop changing outside 1 to 18, but the badge shows the level as it was given.
  int lv = std::clamp(L.level, 1, 18);
  int tier = Palette::HeroTier(lv);
  Color armour = Palette::Armour(tier), armourDark = Dark(armour, 0.78f);
  Color side = L.ranged ? Palette::HeroTeal : Palette::HeroBlue;
  // Odd variants swap the two team colours, so two heroes of the same level and kind can be told
  // apart.
  if (L.variant % 2 == 1) side = L.ranged ? Palette::HeroBlue : Palette::HeroTeal;
  Color sideDark = Dark(side, 0.7f);

  UnitWeapon w = L.weapon;
  // Auto picks by kind and level: melee heroes get a sword, ranged ones a bow up to level 6, a gun
  // from 7 to 12 and a staff from 13. An explicit weapon in the look skips this choice.
  if (w == UnitWeapon::Auto) w = !L.ranged ? UnitWeapon::Sword : lv <= 6 ? UnitWeapon::Bow : lv <= 12 ? UnitWeapon::Gun : UnitWeapon::Staff;

  for (float s : {-1.0f, 1.0f}) {
    // The hip joint lies at 0.27, the same height as the body's origin, and the boot ends close to
    // ground level. Moving the joint without changing the leg length makes the unit float or sink.
    int leg = r.Part(s < 0 ? "LegL" : "LegR", kModel, {s * 0.11f, 0.27f, 0});
    r.L(leg).Limb({0, -0.02f, 0}, {0, -0.16f, 0}, 0.085f, Palette::Cloth);
    r.L(leg).Add(Prim::SoftBox, {0, -0.21f, 0.025f}, {0.17f, 0.13f, 0.24f}, tier == 0 ? Palette::Leather : armourDark);
  }
  int body = r.Part("Body", kModel, {0, 0.27f, 0});
  // This reference is still valid after more parts are added, see Rig::drafts_.
  MeshBuilder& b = r.L(body);
  b.Add(Prim::SoftBox, {0, 0.17f, 0}, {0.46f, 0.38f, 0.36f}, armour);
  b.Add(Prim::RoundedBox, {0, 0.12f, 0.16f}, {0.26f, 0.27f, 0.06f}, side);
  b.Add(Prim::RoundedBox, {0, 0.12f, -0.16f}, {0.3f, 0.27f, 0.06f}, side);
  b.Add(Prim::RoundedBox, {0, 0.02f, 0}, {0.49f, 0.075f, 0.39f}, Palette::Leather);
  b.Add(Prim::RoundedBox, {0, 0.02f, 0.195f}, {0.09f, 0.08f, 0.03f}, Palette::Gold);
  // Heroes show their backs to the board camera: the marks go there (beside a quiver).
  LevelMarks(b, HeroStep(lv), {w == UnitWeapon::Bow ? 0.1f : 0.0f, 0.15f, -0.2f}, -1);
  if (w == UnitWeapon::Bow) {
    // Quiver on the back reads well from the camera behind the heroes.
    b.Limb({0.1f, 0.06f, -0.22f}, {-0.12f, 0.42f, -0.24f}, 0.07f, Palette::Leather);
    for (int i = 0; i < 3; ++i) {
      Vec3 tip{-0.11f + 0.04f * i, 0.5f + 0.02f * (i % 2), -0.25f};
      b.Limb(tip - Vec3{0, 0.06f, 0}, tip, 0.012f, Palette::Wood);
      b.Add(Prim::Box, tip + Vec3{0, 0.02f, 0}, {0.05f, 0.06f, 0.012f}, Palette::MonsterRed);
    }
  }

  int head = r.Part("Head", body, {0, 0.36f, 0});
  MeshBuilder& h = r.L(head);
  h.Add(Prim::Sphere, {0, 0.26f, 0}, {0.58f, 0.56f, 0.56f}, Palette::Skin);
  Eyes(h, 0.25f, 0.245f, 0.1f, 0.1f, Palette::EyeDark, false);
  for (float s : {-1.0f, 1.0f}) h.Add(Prim::Sphere, {s * 0.17f, 0.17f, 0.22f}, {0.08f, 0.04f, 0.03f}, Palette::Blush);
  h.Add(Prim::Sphere, {0, 0.15f, 0.27f}, {0.07f, 0.03f, 0.02f}, Color::Hex(0xB4474A));
  // From level 10 the crown replaces the helmet's plume or the hood's feather, which stand where
  // it goes.
  bool crown = lv >= 10;
  if (!L.ranged) {
    h.Add(Prim::Sphere, {0, 0.33f, -0.03f}, {0.63f, 0.6f, 0.63f}, armour);
    h.Add(Prim::Torus, {0, 0.34f, 0.0f}, {0.62f, 0.55f, 0.62f}, armourDark, {-12, 0, 0});
    h.Add(Prim::RoundedBox, {0, 0.47f, 0.18f}, {0.06f, 0.16f, 0.12f}, armourDark, {25, 0, 0});
    if (!crown) h.Add(Prim::Sphere, {0, 0.66f, -0.08f}, {0.1f, 0.22f, 0.36f}, side, {-25, 0, 0});
    for (float s : {-1.0f, 1.0f}) h.Add(Prim::Sphere, {s * 0.3f, 0.27f, 0}, {0.07f, 0.14f, 0.14f}, armourDark);
  } else {
    h.Add(Prim::Sphere, {0, 0.32f, -0.045f}, {0.65f, 0.62f, 0.64f}, side);
    h.Spike({0, 0.4f, -0.24f}, {0, 0.3f, -0.48f}, 0.13f, side);
    h.Add(Prim::Torus, {0, 0.26f, 0.16f}, {0.52f, 0.5f, 0.5f}, armour, {-78, 0, 0});
    if (!crown) h.Add(Prim::Sphere, {0.22f, 0.56f, -0.05f}, {0.05f, 0.24f, 0.1f}, Palette::MonsterRed, {0, 0, -28});
  }
  if (crown) {
    Color gold = tier >= 3 ? Palette::Crystal : Palette::Gold;
    h.Add(Prim::Cylinder, {0, 0.6f, -0.03f}, {0.3f, 0.08f, 0.3f}, gold);
    for (int i = 0; i < 5; ++i) {
      // Starting at 90 degrees puts the first of the five points at the front (+Z). The gems use
      // the same angle, pushed 0.02 outwards, and go into the glow mesh.
      float a = (90 + i * 72.0f) * engine::kDeg2Rad;
      Vec3 base{0.13f * std::cos(a), 0.63f, -0.03f + 0.13f * std::sin(a)};
      h.Spike(base, base + Vec3{0, 0.1f, 0}, 0.035f, gold);
      r.G(head).Add(Prim::Sphere, base + Vec3{0, -0.02f, 0} + Vec3{std::cos(a), 0, std::sin(a)} * 0.02f,
                    Vec3::One() * 0.035f, i % 2 ? Color::Hex(0xFF3B6B) : Color::Hex(0x3BD8FF));
    }
  }

  for (float s : {-1.0f, 1.0f}) {
    int arm = r.Part(s < 0 ? "ArmL" : "ArmR", body, {s * 0.27f, 0.3f, 0});
    MeshBuilder& a = r.L(arm);
    a.Limb({0, 0, 0}, {0, -0.17f, 0}, 0.075f, L.ranged ? side : armour);
    // Gloves come with tier 1 and for melee heroes only; ranged heroes keep bare hands at every
    // level.
    a.Add(Prim::Sphere, {0, -0.23f, 0}, Vec3::One() * 0.13f, tier >= 1 && !L.ranged ? armourDark : Palette::Skin);
    if (lv >= 4) {
      a.Add(Prim::Sphere, {s * 0.02f, 0.03f, 0}, {0.21f, 0.16f, 0.21f}, L.ranged ? armour : armourDark);
      if (tier >= 3) a.Spike({s * 0.06f, 0.08f, 0}, {s * 0.12f, 0.2f, 0}, 0.035f, Palette::Crystal);
    }
  }
  // The arms were created inside the loop, so their indices are fetched by name before weapons are
  // hung on them.
  int armL = r.Find("ArmL"), armR = r.Find("ArmR");

  // The bow is held in the left hand, the other weapons in the right. The x of each fire point
  // follows that side: -0.27 for the bow and 0.27 for gun and staff, the same distance as the
  // shoulder.
  if (w == UnitWeapon::Bow) {
    int wp = r.Part("Weapon", armL, {0, -0.23f, 0.03f});
    Bow(r.L(wp), armour);
    bp.style = UnitPoseStyle::Archer;
    // In model space, not in the weapon's: the point stays put while the arm moves.
    bp.firePoint = {-0.27f, 0.62f, 0.5f};
  } else if (w == UnitWeapon::Gun) {
    int wp = r.Part("Weapon", armR, {0, -0.22f, 0.02f});
    Gun(r.L(wp), r.G(wp), sideDark, armour);
    bp.style = UnitPoseStyle::Shooter;
    bp.firePoint = {0.27f, 0.6f, 0.62f};
  } else if (w == UnitWeapon::Staff || w == UnitWeapon::Wand) {
    int wp = r.Part("Weapon", armR, {0, -0.22f, 0.03f});
    Staff(r.L(wp), r.G(wp), Palette::Gold, Palette::Crystal, armour, false);
    bp.style = UnitPoseStyle::Shooter;
    bp.firePoint = {0.27f, 0.85f, 0.35f};
  } else {
    // Weapons without a branch of their own also end up here, with sword and shield. The part is
    // tilted by 65 degrees, so the blade, drawn along +Y, leans forward out of the hand.
    int wp = r.Part("Weapon", armR, {0, -0.22f, 0.02f}, {65, 0, 0});
    Sword(r.L(wp), r.G(wp), lv, armour);
    int sh = r.Part("Shield", armL, {-0.05f, -0.19f, 0.09f}, {90, -28, 0});
    Shield(r.L(sh), r.G(sh), tier, side, armour);
    bp.style = UnitPoseStyle::Melee;
  }

  if (lv >= 7) {
    int back = r.Part("Back", body, {0, 0.34f, -0.19f});
    r.L(back).Add(Prim::SoftBox, {0, -0.2f, -0.01f}, {0.46f, 0.44f, 0.05f}, sideDark, {8, 0, 0});
    r.L(back).Add(Prim::RoundedBox, {0, -0.41f, -0.04f}, {0.46f, 0.045f, 0.06f}, Palette::Gold, {8, 0, 0});
  }
  if (lv >= 13) {
    int wings = r.Part("Wings", body, {0, 0.3f, -0.24f});
    Color feather = tier >= 3 ? Light(Palette::Crystal, 0.5f) : Palette::EyeWhite;
    // Three feathers per side, each further out, lower, shorter and more tilted than the one
    // before: the first sits at 0.16 with 28 degrees, the last at 0.34 with 56.
    for (float s : {-1.0f, 1.0f})
      for (int k = 0; k < 3; ++k)
        r.L(wings).Add(Prim::Sphere, {s * (0.16f + 0.09f * k), 0.08f - 0.05f * k, -0.02f - 0.02f * k},
                       {0.28f - 0.05f * k, 0.1f, 0.05f}, feather, {0, 0, s * (28.0f + 14 * k)});
  }
  // Aura, wings and cape add up with the level: cape from 7, wings from 13, aura from 16.
  bp.aura = lv >= 16;
  bp.auraColor = Palette::Crystal;
  bp.height = 1.22f;
  bp.shadow = 0.42f;
}

// ------------------------------------------------------------------ monsters

void Horns(MeshBuilder& m, float y, float spread, int tier, float scale, Color c) {
  for (float s : {-1.0f, 1.0f}) {
    // Horns are mirrored around x = 0; the spread is half the distance between their roots.
    Vec3 base{s * spread, y, 0};
    if (tier == 0) {
      m.Spike(base, base + Vec3{s * 0.05f, 0.14f, 0} * scale, 0.05f * scale, c);
    } else {
      // A curved horn from segments that taper and bend outwards then up.
      Vec3 p = base, dir{s * 0.55f, 0.8f, -0.1f};
      // Tier 1 bends once and tier 2 twice. All segments but the last are limbs and the last is a
      // spike, so the horn ends in a point. The radius shrinks by 0.72 per segment: 0.06, 0.043,
      // 0.031 before scaling.
      int segs = tier == 1 ? 2 : 3;
      float rad = 0.06f * scale;
      for (int k = 0; k < segs; ++k) {
        Vec3 q = p + dir.Normalized() * (0.1f * scale);
        if (k + 1 < segs) m.Limb(p, q, rad, c);
        else m.Spike(p, q + dir.Normalized() * 0.05f * scale, rad, c);
        p = q;
        rad *= 0.72f;
        // Less sideways, more upwards and a little backwards with each segment. The result is not
        // of unit length, which is why it is normalised wherever it is used.
        dir = Vec3{dir.x * 0.6f, dir.y + 0.3f, dir.z - 0.1f};
      }
    }
  }
}

void BuildMonsterMelee(Rig& r, const UnitLook& L, Blueprint& bp) {
  // Monsters have nine levels in groups of three: (lv - 1) % 3 is the step within a group and
  // drives the skin shade, the stripes and the horn size.
  int lv = std::clamp(L.level, 1, 9);
  int tier = Palette::MonsterTier(lv);
  // Tier and variant are added before the wrap, so variant 1 in tier 0 wears the same base skin as
  // variant 0 in tier 1.
  Color skin = Palette::MonsterSkin((tier + L.variant) % 3, false);
  // Each step darkens the skin a little: 1.05, 0.98, 0.91. Level 6 has step 2 and gets 0.91. The
  // darker and lighter tones below derive from the result and shift with it.
  skin = Palette::Scale(skin, 1.05f - 0.07f * ((lv - 1) % 3));
  Color skinDark = Dark(skin, 0.72f), belly = Light(skin, 0.4f);
  Color metal = tier == 2 ? Color::Hex(0x4A4E60) : Color::Hex(0x8C96A8);

  for (float s : {-1.0f, 1.0f}) {
    int leg = r.Part(s < 0 ? "LegL" : "LegR", kModel, {s * 0.14f, 0.22f, 0});
    r.L(leg).Limb({0, -0.02f, 0}, {0, -0.13f, 0}, 0.095f, skinDark);
    r.L(leg).Add(Prim::SoftBox, {0, -0.17f, 0.04f}, {0.19f, 0.1f, 0.25f}, skinDark);
    if (tier >= 1)
      for (float c : {-0.05f, 0.05f})
        r.L(leg).Spike({c, -0.17f, 0.15f}, {c, -0.17f, 0.21f}, 0.025f, Palette::Horn);
  }
  int body = r.Part("Body", kModel, {0, 0.22f, 0});
  MeshBuilder& b = r.L(body);
  b.Add(Prim::Sphere, {0, 0.21f, 0}, {0.6f, 0.52f, 0.5f}, skin);
  b.Add(Prim::Sphere, {0, 0.17f, 0.11f}, {0.38f, 0.34f, 0.3f}, belly);
  b.Add(Prim::RoundedBox, {0, 0.01f, 0}, {0.54f, 0.12f, 0.44f}, Palette::Leather);
  b.Add(Prim::RoundedBox, {0, -0.06f, 0.2f}, {0.2f, 0.16f, 0.04f}, Dark(Palette::Leather, 0.8f));
  // Monsters carry their marks on the belly, facing +Z, where heroes have them on the back.
  LevelMarks(b, (lv - 1) % 3, {0, 0.17f, 0.27f}, 1);
  if (tier >= 1) {
    b.Limb({-0.27f, 0.38f, 0.08f}, {0.22f, 0.02f, 0.2f}, 0.03f, Palette::DarkWood);
    for (float s : {-1.0f, 1.0f}) b.Add(Prim::Sphere, {s * 0.28f, 0.4f, 0}, {0.22f, 0.16f, 0.24f}, metal);
    b.Spike({-0.3f, 0.45f, 0}, {-0.38f, 0.6f, 0}, 0.045f, Palette::Bone);
    b.Spike({0.3f, 0.45f, 0}, {0.38f, 0.6f, 0}, 0.045f, Palette::Bone);
  }
  if (tier >= 2) {
    b.Add(Prim::SoftBox, {0, 0.27f, 0.14f}, {0.36f, 0.24f, 0.12f}, metal);
    b.Add(Prim::Sphere, {0, 0.28f, 0.21f}, {0.12f, 0.12f, 0.08f}, Palette::Bone);
    for (int i = 0; i < 4; ++i) b.Spike({-0.12f + 0.08f * i, 0.38f, -0.18f}, {-0.12f + 0.08f * i, 0.5f, -0.3f}, 0.04f, skinDark);
  }

  int head = r.Part("Head", body, {0, 0.4f, 0.02f});
  MeshBuilder& h = r.L(head);
  h.Add(Prim::Sphere, {0, 0.24f, 0}, {0.64f, 0.55f, 0.56f}, skin);
  for (float s : {-1.0f, 1.0f}) {
    h.Spike({s * 0.27f, 0.27f, 0}, {s * 0.5f, 0.37f, -0.05f}, 0.085f, skin);
    h.Add(Prim::RoundedBox, {s * 0.12f, 0.43f, 0.23f}, {0.16f, 0.045f, 0.05f}, skinDark, {0, 0, s * 18.0f});
  }
  // From tier 2 on, glowing pupils are added in the head's glow mesh, slightly in front of the
  // ordinary eyes.
  bool glowEyes = tier >= 2;
  Eyes(h, 0.3f, 0.21f, 0.12f, 0.12f, glowEyes ? Palette::EyeDark : Palette::EyeDark, true);
  h.Add(Prim::Sphere, {0, 0.12f, 0.24f}, {0.24f, 0.08f, 0.07f}, Color::Hex(0x5A1E2A));
  h.Spike({-0.08f, 0.1f, 0.265f}, {-0.09f, 0.19f, 0.28f}, 0.026f, Palette::Bone);
  h.Spike({0.08f, 0.1f, 0.265f}, {0.09f, 0.19f, 0.28f}, 0.026f, Palette::Bone);
  h.Add(Prim::Sphere, {0, 0.22f, 0.28f}, {0.1f, 0.08f, 0.07f}, skinDark);
  Horns(h, 0.45f, 0.13f, tier, 1.0f + 0.1f * ((lv - 1) % 3), Palette::Horn);
  if (glowEyes)
    for (float s : {-1.0f, 1.0f})
      r.G(head).Add(Prim::Sphere, {s * 0.114f, 0.29f, 0.255f}, {0.085f, 0.1f, 0.04f}, Color::Hex(0xFFD23A));

  for (float s : {-1.0f, 1.0f}) {
    int arm = r.Part(s < 0 ? "ArmL" : "ArmR", body, {s * 0.31f, 0.32f, 0});
    r.L(arm).Limb({0, 0, 0}, {0, -0.17f, 0}, 0.085f, skin);
    r.L(arm).Add(Prim::Sphere, {0, -0.24f, 0}, Vec3::One() * 0.16f, skinDark);
    if (tier >= 1) r.L(arm).Add(Prim::Torus, {0, -0.14f, 0}, {0.2f, 0.7f, 0.2f}, metal);
  }
  int wp = r.Part("Weapon", r.Find("ArmR"), {0, -0.24f, 0.02f}, {65, 0, 0});
  UnitWeapon w = L.weapon;
  // An explicit club, axe or mace overrides the form that the tier would give. Other values, Auto
  // among them, follow the tier.
  int clubTier = w == UnitWeapon::Club ? 0 : w == UnitWeapon::Axe ? 1 : w == UnitWeapon::Mace ? 2 : tier;
  Club(r.L(wp), clubTier, metal);
  bp.style = UnitPoseStyle::Melee;
  bp.aura = lv >= 9;
  bp.auraColor = Palette::MonsterRed;
  bp.height = 1.2f;
  bp.shadow = 0.46f;
}

void BuildMonsterRanged(Rig& r, const UnitLook& L, Blueprint& bp) {
  // Same level groups and skin rules as the melee monster, with the ranged set of skins.
  int lv = std::clamp(L.level, 1, 9);
  int tier = Palette::MonsterTier(lv);
  Color skin = Palette::MonsterSkin((tier + L.variant) % 3, true);
  skin = Palette::Scale(skin, 1.05f - 0.07f * ((lv - 1) % 3));
  Color skinDark = Dark(skin, 0.7f), belly = Light(skin, 0.45f);
  // Indexed by tier, so Palette::MonsterTier has to stay within 0 to 2 for levels 1 to 9.
  const Color orbs[3] = {Color::Hex(0x9BFF3A), Color::Hex(0xE07BFF), Color::Hex(0xFFA23A)};

  for (float s : {-1.0f, 1.0f}) {
    // The feet are mere stubs with a low joint, as the body of this kind rests almost on the
    // ground.
    int leg = r.Part(s < 0 ? "LegL" : "LegR", kModel, {s * 0.15f, 0.08f, 0.06f});
    r.L(leg).Add(Prim::Sphere, {0, -0.02f, 0.04f}, {0.16f, 0.11f, 0.2f}, skinDark);
  }
  int body = r.Part("Body", kModel, {0, 0.02f, 0});
  MeshBuilder& b = r.L(body);
  b.Add(Prim::Sphere, {0, 0.28f, 0}, {0.8f, 0.6f, 0.72f}, skin);
  b.Add(Prim::Sphere, {0, 0.07f, 0}, {0.9f, 0.17f, 0.8f}, skinDark);
  b.Add(Prim::Sphere, {0, 0.24f, 0.17f}, {0.46f, 0.36f, 0.36f}, belly);
  LevelMarks(b, (lv - 1) % 3, {0, 0.24f, 0.35f}, 1);
  for (int i = 0; i < 5; ++i) {
    float a = (30 + i * 70.0f) * engine::kDeg2Rad;
    b.Add(Prim::Sphere, {0.4f * std::cos(a), 0.1f, 0.36f * std::sin(a)}, {0.12f, 0.16f, 0.12f}, skin);
  }
  if (tier >= 1) b.Add(Prim::Torus, {0, 0.46f, 0}, {0.62f, 0.8f, 0.56f}, Palette::Leather);

  int head = r.Part("Head", body, {0, 0.44f, 0});
  MeshBuilder& h = r.L(head);
  h.Add(Prim::Sphere, {0, 0.14f, 0}, {0.6f, 0.5f, 0.54f}, skin);
  h.Add(Prim::Sphere, {-0.15f, 0.3f, 0.12f}, {0.1f, 0.06f, 0.07f}, Light(skin, 0.7f));
  Eyes(h, 0.18f, 0.2f, 0.13f, 0.13f, Palette::EyeDark, true);
  h.Add(Prim::Sphere, {0, 0.02f, 0.25f}, {0.16f, 0.07f, 0.05f}, Color::Hex(0x4A1838));
  h.Spike({0, 0.01f, 0.27f}, {0, 0.07f, 0.28f}, 0.02f, Palette::Bone);
  Horns(h, 0.33f, 0.12f, tier, 0.95f + 0.1f * ((lv - 1) % 3), tier == 2 ? Color::Hex(0x3A3040) : Palette::Horn);
  if (tier >= 2)
    for (float s : {-1.0f, 1.0f})
      r.G(head).Add(Prim::Sphere, {s * 0.124f, 0.17f, 0.25f}, {0.09f, 0.1f, 0.04f}, Color::Hex(0xFFE23A));

  for (float s : {-1.0f, 1.0f}) {
    int arm = r.Part(s < 0 ? "ArmL" : "ArmR", body, {s * 0.38f, 0.32f, 0.04f});
    r.L(arm).Limb({0, 0, 0}, {0, -0.1f, 0}, 0.07f, skin);
    r.L(arm).Add(Prim::Sphere, {0, -0.15f, 0}, Vec3::One() * 0.12f, skinDark);
  }
  // Weapon has to come after the arms, because Find would otherwise return -1 and the staff would
  // hang from the model instead of the hand.
  int wp = r.Part("Weapon", r.Find("ArmR"), {0, -0.15f, 0.03f});
  Staff(r.L(wp), r.G(wp), tier == 2 ? Color::Hex(0x3A3040) : Palette::DarkWood, orbs[tier],
        tier == 0 ? Palette::Bone : Palette::Gold, tier == 2);
  bp.style = UnitPoseStyle::Slime;
  bp.firePoint = {0.38f, 0.85f, 0.2f};
  bp.aura = lv >= 9;
  bp.auraColor = Palette::Fire;
  bp.height = 1.05f;
  bp.shadow = 0.5f;
}

// ------------------------------------------------------------------ bosses

struct BossParts {
  // Part indices into the Rig, not objects. The weapon is -1 until the boss adds its own.
  int body, head, armL, armR, legL, legR, weapon;
};

// Shared skeleton for bosses; each boss then draws its own shapes on it.
BossParts BossSkeleton(Rig& r, float hip, float shoulderY, float shoulderX, float neck, float legX) {
  // Legs and body both hang from the model at hip height, so the legs do not follow when the body
  // leans. Shoulder and neck heights count from the hip: a hip of 0.24 and a neck of 0.62 put the
  // head joint at 0.86.
  BossParts p{};
  p.legL = r.Part("LegL", kModel, {-legX, hip, 0});
  p.legR = r.Part("LegR", kModel, {legX, hip, 0});
  p.body = r.Part("Body", kModel, {0, hip, 0});
  p.head = r.Part("Head", p.body, {0, neck, 0.02f});
  p.armL = r.Part("ArmL", p.body, {-shoulderX, shoulderY, 0});
  p.armR = r.Part("ArmR", p.body, {shoulderX, shoulderY, 0});
  p.weapon = -1;
  return p;
}

void GlowEyes(Rig& r, Blueprint& bp, int head, float y, float z, float spread, float size, Color c) {
  for (float s : {-1.0f, 1.0f}) {
    // A dark socket goes into the lit mesh behind the glowing eye, so that the glow stands out
    // against bright fur or skin.
    r.L(head).Add(Prim::Sphere, {s * spread, y, z - 0.01f}, {size * 1.5f, size * 1.3f, size * 0.6f}, Color::Hex(0x1A1424));
    r.G(head).Add(Prim::Sphere, {s * spread, y, z + size * 0.12f}, {size, size * 0.85f, size * 0.4f}, c);
    // The halo cannot be part of a mesh because it has to face the camera; Build turns it into a
    // billboard. An eye size of 0.11 gives a halo of about 0.35.
    bp.halos.push_back({head, {s * spread, y, z + size * 0.3f}, c, size * 3.2f});
  }
}

void BackSpikes(MeshBuilder& m, float y0, float y1, float z, int n, float len, Color c) {
  for (int i = 0; i < n; ++i) {
    // A single spike sits in the middle of the range, which also avoids dividing by zero.
    float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.5f;
    Vec3 base{0, y0 + (y1 - y0) * t, z};
    m.Spike(base, base + Vec3{0, len * 0.4f, -len}, len * 0.35f, c);
  }
}

void Fist(MeshBuilder& m, Vec3 at, float size, Color c, bool claws) {
  m.Add(Prim::Sphere, at, Vec3::One() * size, c);
  // Three claws start on the lower front of the fist and point down and forward. Their size scales
  // with the fist.
  if (claws)
    for (float x : {-0.35f, 0.0f, 0.35f})
      m.Spike(at + Vec3{x * size, -size * 0.3f, size * 0.3f}, at + Vec3{x * size, -size * 0.75f, size * 0.55f}, size * 0.12f,
              Palette::Horn);
}

void BuildBoss(Rig& r, const UnitLook& L, Blueprint& bp) {
  std::string name = L.bossName;
  int idx = 0;
  // Turns the name into the case number used below. A name that is not in the list leaves 0, so an
  // unknown boss appears as the first one. The bound 9, the order of kBossNames and the cases have
  // to change together.
  for (int i = 0; i < 9; ++i)
    if (name == kBossNames[i]) idx = i;
  bp.height = 1.35f;
  bp.shadow = 0.55f;
  // Level, weapon and variant play no part in a boss's shape, which is why KeyOf leaves them out.
  bp.style = UnitPoseStyle::Brute;
  const Color mouth = Color::Hex(0x3A0E1E);

  switch (idx) {
    case 0: {  // BlueBoss: a round blue ogre king with a crown and a bone club
      Color blue = Color::Hex(0x3D6BFF), belly = Color::Hex(0x9DC0FF);
      BossParts p = BossSkeleton(r, 0.24f, 0.5f, 0.46f, 0.62f, 0.2f);
      for (int leg : {p.legL, p.legR}) {
        r.L(leg).Limb({0, 0, 0}, {0, -0.14f, 0}, 0.12f, Dark(blue));
        r.L(leg).Add(Prim::SoftBox, {0, -0.19f, 0.05f}, {0.26f, 0.12f, 0.32f}, Dark(blue, 0.55f));
      }
      r.L(p.body).Add(Prim::Sphere, {0, 0.34f, 0}, {0.98f, 0.82f, 0.8f}, blue);
      r.L(p.body).Add(Prim::Sphere, {0, 0.28f, 0.18f}, {0.6f, 0.56f, 0.5f}, belly);
      BackSpikes(r.L(p.body), 0.35f, 0.7f, -0.36f, 4, 0.22f, Dark(blue, 0.5f));
      MeshBuilder& h = r.L(p.head);
      h.Add(Prim::Sphere, {0, 0.18f, 0}, {0.72f, 0.6f, 0.66f}, blue);
      h.Add(Prim::Sphere, {0, 0.04f, 0.2f}, {0.5f, 0.22f, 0.3f}, mouth);
      Teeth(h, {0, 0.12f, 0.34f}, 0.34f, 5, 0.07f, false);
      Teeth(h, {0, -0.04f, 0.33f}, 0.3f, 4, 0.06f, true);
      GlowEyes(r, bp, p.head, 0.27f, 0.28f, 0.14f, 0.11f, Color::Hex(0xFFE23A));
      h.Add(Prim::Cylinder, {0, 0.47f, -0.02f}, {0.38f, 0.12f, 0.38f}, Palette::Gold);
      for (int i = 0; i < 6; ++i) {
        float a = i * 60.0f * engine::kDeg2Rad;
        Vec3 base{0.17f * std::cos(a), 0.52f, -0.02f + 0.17f * std::sin(a)};
        h.Spike(base, base + Vec3{0, 0.15f, 0}, 0.045f, Palette::Gold);
        r.G(p.head).Add(Prim::Sphere, base + Vec3{std::cos(a), -0.6f, std::sin(a)} * 0.03f, Vec3::One() * 0.045f,
                        Color::Hex(0xFF3B6B));
      }
      for (int arm : {p.armL, p.armR}) {
        r.L(arm).Limb({0, 0, 0}, {0, -0.26f, 0}, 0.12f, blue);
        Fist(r.L(arm), {0, -0.36f, 0.02f}, 0.22f, Dark(blue, 0.8f), false);
      }
      // The hand is at -0.36 on the arm; the weapon's origin is placed there so that it turns
      // about the grip.
      p.weapon = r.Part("Weapon", p.armR, {0, -0.36f, 0.04f}, {65, 0, 0});
      r.L(p.weapon).Limb({0, -0.1f, 0}, {0, 0.5f, 0}, 0.05f, Palette::Bone);
      r.L(p.weapon).Add(Prim::Sphere, {0, 0.55f, 0}, {0.2f, 0.16f, 0.16f}, Palette::Bone);
      r.L(p.weapon).Add(Prim::Sphere, {0, -0.12f, 0}, {0.16f, 0.12f, 0.12f}, Palette::Bone);
      bp.height = 1.45f;
      break;
    }
    case 1:    // HuggyBoss: a tall, shaggy horned yeti with long clawed arms
    case 2: {  // KissyBoss: its pink partner, with a bow
      bool kissy = idx == 2;
      Color fur = kissy ? Color::Hex(0xFF6FB5) : Color::Hex(0x2F7BFF);
      Color hand = Dark(fur, 0.7f);
      BossParts p = BossSkeleton(r, 0.5f, 0.4f, 0.24f, 0.46f, 0.12f);
      for (int leg : {p.legL, p.legR}) {
        r.L(leg).Limb({0, 0, 0}, {0, -0.42f, 0}, 0.075f, fur);
        r.L(leg).Add(Prim::SoftBox, {0, -0.48f, 0.05f}, {0.16f, 0.08f, 0.22f}, Dark(fur));
      }
      r.L(p.body).Limb({0, 0.06f, 0}, {0, 0.36f, 0}, 0.17f, fur);
      // Steps of 1.05 radians are about 60 degrees, so six tufts go once around the body while
      // climbing from 0.1 to 0.35.
      for (int i = 0; i < 6; ++i)  // tufts of fur
        r.L(p.body).Add(Prim::LowSphere, {0.14f * std::cos(i * 1.05f), 0.1f + 0.05f * i, 0.14f * std::sin(i * 1.05f)},
                        Vec3::One() * 0.11f, Light(fur, 0.15f));
      MeshBuilder& h = r.L(p.head);
      h.Add(Prim::Sphere, {0, 0.2f, 0}, {0.56f, 0.5f, 0.5f}, fur);
      h.Add(Prim::Torus, {0, 0.1f, 0.2f}, {0.44f, 0.9f, 0.2f}, Dark(fur, 0.55f), {-70, 0, 0});
      h.Add(Prim::Sphere, {0, 0.1f, 0.21f}, {0.36f, 0.14f, 0.1f}, mouth);
      Teeth(h, {0, 0.15f, 0.27f}, 0.3f, 7, 0.05f, false);
      // The lower row points up and the upper row down; the gap between their heights is the open
      // mouth.
      Teeth(h, {0, 0.05f, 0.27f}, 0.28f, 7, 0.05f, true);
      GlowEyes(r, bp, p.head, 0.33f, 0.22f, 0.11f, 0.08f, kissy ? Color::Hex(0xFFF06A) : Color::Hex(0xFFFFFF));
      if (kissy) {
        for (float s : {-1.0f, 1.0f}) {
          h.Add(Prim::Sphere, {s * 0.12f, 0.5f, -0.02f}, {0.2f, 0.14f, 0.1f}, Color::Hex(0xFF2E6E), {0, 0, s * 20});
          h.Add(Prim::RoundedBox, {s * 0.12f, 0.4f, 0.24f}, {0.12f, 0.02f, 0.02f}, Palette::EyeDark, {0, 0, s * -15});
        }
        h.Add(Prim::Sphere, {0, 0.5f, -0.02f}, {0.08f, 0.08f, 0.08f}, Color::Hex(0xC0104A));
      } else {
        for (float s : {-1.0f, 1.0f}) h.Spike({s * 0.22f, 0.4f, 0}, {s * 0.34f, 0.7f, -0.06f}, 0.06f, Palette::Horn);
      }
      for (int arm : {p.armL, p.armR}) {
        float s = arm == p.armL ? -1.0f : 1.0f;
        r.L(arm).Limb({0, 0, 0}, {s * 0.04f, -0.6f, 0.02f}, 0.06f, fur);
        r.L(arm).Add(Prim::Sphere, {s * 0.04f, -0.68f, 0.03f}, {0.13f, 0.11f, 0.11f}, hand);
        for (float x : {-0.04f, 0.0f, 0.04f})
          r.L(arm).Spike({s * 0.04f + x, -0.72f, 0.06f}, {s * 0.04f + x * 1.6f, -0.84f, 0.12f}, 0.022f, Palette::Bone);
      }
      // Left without shapes on purpose: this boss fights with its claws, and the empty part still
      // gives the pose a node at the hand.
      p.weapon = r.Part("Weapon", p.armR, {0.04f, -0.68f, 0.03f});
      bp.height = 1.5f;
      break;
    }
    case 3:    // RedBoss: a horned demon brute with a great axe
    case 7: {  // RedBossLV2: armoured, winged, flaming
      // Both versions share skeleton and proportions. The flag switches colours and adds flames
      // over the horns, a burning axe edge and wings.
      bool lv2 = idx == 7;
      Color red = lv2 ? Color::Hex(0xD8262E) : Color::Hex(0xF0403A), dark = Dark(red, 0.55f);
      Color plate = lv2 ? Palette::Gold : Color::Hex(0x4A4E60);
      BossParts p = BossSkeleton(r, 0.3f, 0.5f, 0.42f, 0.58f, 0.17f);
      for (int leg : {p.legL, p.legR}) {
        r.L(leg).Limb({0, 0, 0}, {0, -0.2f, 0}, 0.11f, dark);
        r.L(leg).Add(Prim::SoftBox, {0, -0.26f, 0.05f}, {0.22f, 0.1f, 0.28f}, Palette::EyeDark);
        r.L(leg).Spike({0, -0.26f, 0.18f}, {0, -0.26f, 0.28f}, 0.04f, Palette::Horn);
      }
      MeshBuilder& b = r.L(p.body);
      b.Add(Prim::Sphere, {0, 0.32f, 0}, {0.8f, 0.7f, 0.6f}, red);
      b.Add(Prim::Sphere, {0, 0.5f, 0}, {1.0f, 0.38f, 0.6f}, red);
      b.Add(Prim::SoftBox, {0, 0.3f, 0.2f}, {0.42f, 0.4f, 0.12f}, plate);
      b.Add(Prim::RoundedBox, {0, 0.05f, 0}, {0.66f, 0.14f, 0.5f}, Palette::EyeDark);
      BackSpikes(b, 0.25f, 0.62f, -0.3f, 4, 0.26f, Palette::Horn);
      for (float s : {-1.0f, 1.0f}) {
        b.Add(Prim::Sphere, {s * 0.42f, 0.56f, 0}, {0.32f, 0.24f, 0.32f}, plate);
        for (int k = 0; k < 3; ++k)
          b.Spike({s * (0.36f + 0.06f * k), 0.64f, -0.08f + 0.08f * k}, {s * (0.42f + 0.08f * k), 0.86f, -0.08f + 0.08f * k},
                  0.045f, Palette::Horn);
      }
      MeshBuilder& h = r.L(p.head);
      h.Add(Prim::Sphere, {0, 0.14f, 0.04f}, {0.46f, 0.42f, 0.44f}, red);
      h.Add(Prim::RoundedBox, {0, 0.04f, 0.2f}, {0.3f, 0.1f, 0.12f}, dark);
      Teeth(h, {0, 0.08f, 0.27f}, 0.24f, 4, 0.05f, false);
      h.Spike({-0.1f, 0.02f, 0.26f}, {-0.12f, 0.14f, 0.29f}, 0.03f, Palette::Bone);
      h.Spike({0.1f, 0.02f, 0.26f}, {0.12f, 0.14f, 0.29f}, 0.03f, Palette::Bone);
      GlowEyes(r, bp, p.head, 0.2f, 0.23f, 0.1f, 0.08f, Color::Hex(0xFFB020));
      // Uses the horn shape of the highest monster tier, nearly twice as large. The flames of the
      // second version are placed by hand near the tips, so a new scale here means moving them
      // too.
      Horns(h, 0.3f, 0.16f, 2, 1.9f, lv2 ? Color::Hex(0x2A2030) : Palette::Horn);
      if (lv2)
        for (float s : {-1.0f, 1.0f})
          r.G(p.head).Add(Prim::Cone, {s * 0.38f, 0.86f, -0.12f}, {0.09f, 0.22f, 0.09f}, Palette::Fire);
      for (int arm : {p.armL, p.armR}) {
        r.L(arm).Limb({0, 0, 0}, {0, -0.26f, 0}, 0.13f, red);
        r.L(arm).Add(Prim::Torus, {0, -0.24f, 0}, {0.3f, 0.8f, 0.3f}, plate);
        Fist(r.L(arm), {0, -0.36f, 0.02f}, 0.22f, dark, true);
      }
      p.weapon = r.Part("Weapon", p.armR, {0, -0.36f, 0.04f}, {65, 0, 0});
      MeshBuilder& wv = r.L(p.weapon);
      wv.Limb({0, -0.15f, 0}, {0, 0.62f, 0}, 0.04f, Palette::DarkWood);
      wv.Add(Prim::RoundedBox, {0.15f, 0.52f, 0}, {0.3f, 0.3f, 0.04f}, lv2 ? Color::Hex(0x30343F) : Palette::Steel);
      wv.Add(Prim::Sphere, {0.29f, 0.52f, 0}, {0.09f, 0.34f, 0.05f}, lv2 ? Color::Hex(0x30343F) : Palette::Steel);
      wv.Spike({0, 0.62f, 0}, {0, 0.78f, 0}, 0.04f, Palette::Steel);
      if (lv2) r.G(p.weapon).Add(Prim::Sphere, {0.31f, 0.52f, 0}, {0.03f, 0.34f, 0.055f}, Palette::Fire);
      if (lv2) {
        // A separate part on the body, so the wings move with it. Each side has one bone and three
        // membranes that get shorter towards the outside.
        int wings = r.Part("Wings", p.body, {0, 0.5f, -0.28f});
        for (float s : {-1.0f, 1.0f}) {
          MeshBuilder& m = r.L(wings);
          m.Limb({s * 0.05f, 0, 0}, {s * 0.55f, 0.32f, -0.1f}, 0.035f, Palette::EyeDark);
          for (int k = 0; k < 3; ++k)
            m.Add(Prim::Sphere, {s * (0.22f + 0.13f * k), 0.08f + 0.06f * k, -0.08f}, {0.2f, 0.36f - 0.06f * k, 0.03f},
                  Color::Hex(0x7A1020), {0, 0, s * -25.0f});
        }
      }
      bp.height = 1.5f;
      break;
    }
    case 4:    // WhittyBoss: a walking bomb with a burning fuse and lava cracks
    case 5:    // WhittyBoyBoss: a spiked sea-mine head
    case 8: {  // WhittyBossLV2: a molten bomb crowned with flames
      // One skeleton serves three bosses: the mine has spikes and a smaller head, the other two
      // have glowing cracks, and the second version has more cracks and a ring of flames.
      bool mine = idx == 5, lv2 = idx == 8;
      Color shell = mine ? Color::Hex(0x3E6E78) : lv2 ? Color::Hex(0x2A1E22) : Color::Hex(0x34343E);
      Color suit = mine ? Color::Hex(0x1E4E60) : lv2 ? Color::Hex(0x5A1410) : Color::Hex(0x22222C);
      Color crack = mine ? Color::Hex(0x6BFF9A) : Color::Hex(0xFF7A1A);
      BossParts p = BossSkeleton(r, 0.26f, 0.34f, 0.26f, 0.42f, 0.12f);
      for (int leg : {p.legL, p.legR}) {
        r.L(leg).Limb({0, 0, 0}, {0, -0.16f, 0}, 0.08f, suit);
        r.L(leg).Add(Prim::SoftBox, {0, -0.21f, 0.04f}, {0.17f, 0.1f, 0.24f}, Palette::EyeDark);
      }
      r.L(p.body).Add(Prim::SoftBox, {0, 0.2f, 0}, {0.48f, 0.44f, 0.36f}, suit);
      r.L(p.body).Add(Prim::RoundedBox, {0, 0.22f, 0.17f}, {0.08f, 0.3f, 0.04f}, crack);
      MeshBuilder& h = r.L(p.head);
      // Diameter of the head. Eyes, brows, mouth, spikes and fuse are placed by multiples of it,
      // so they stay on the shell when it changes.
      float hr = mine ? 0.8f : 0.9f;
      h.Add(Prim::Sphere, {0, 0.38f, 0}, Vec3::One() * hr, shell);
      h.Add(Prim::Cylinder, {0, 0.38f + hr * 0.5f, 0}, {0.22f, 0.1f, 0.22f}, Palette::Steel);
      GlowEyes(r, bp, p.head, 0.42f, hr * 0.46f, 0.15f, 0.1f, mine ? Color::Hex(0x8CFF6A) : Color::Hex(0xFFD23A));
      for (float s : {-1.0f, 1.0f})
        h.Add(Prim::RoundedBox, {s * 0.15f, 0.53f, hr * 0.43f}, {0.2f, 0.05f, 0.05f}, Palette::EyeDark, {0, 0, s * 22.0f});
      h.Add(Prim::Sphere, {0, 0.24f, hr * 0.45f}, {0.3f, 0.08f, 0.06f}, mouth);
      Teeth(h, {0, 0.27f, hr * 0.47f}, 0.24f, 5, 0.04f, false);
      if (mine) {
        const Vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0.7f, 0.7f, 0}, {-0.7f, 0.7f, 0}, {0, 0.6f, -0.8f},
                             {0.6f, 0.3f, -0.7f}, {-0.6f, 0.3f, -0.7f}, {0.8f, -0.3f, 0.4f}, {-0.8f, -0.3f, 0.4f}};
        for (Vec3 d : dirs) {
          // The directions are not of unit length. Normalising them makes every spike start at
          // 0.45 of the diameter, just under the surface at 0.5, and end at 0.72.
          Vec3 n = d.Normalized();
          h.Spike(Vec3{0, 0.38f, 0} + n * (hr * 0.45f), Vec3{0, 0.38f, 0} + n * (hr * 0.72f), 0.06f, Palette::Steel);
        }
      } else {
        // Glowing cracks on the shell.
        for (int i = 0; i < (lv2 ? 7 : 4); ++i) {
          // Steps of 53 degrees spread the cracks unevenly around the head, at three heights. The
          // radius of 0.49 times the diameter leaves them half sunk into the shell, and the tilt
          // alternates between 25 and -25 degrees.
          float a = (i * 53.0f + 20) * engine::kDeg2Rad, y = 0.3f + 0.07f * (i % 3);
          Vec3 c{std::sin(a) * hr * 0.49f, y, std::cos(a) * hr * 0.49f};
          r.G(p.head).Add(Prim::Box, c, {0.03f, 0.16f, 0.03f}, crack, {0, a * engine::kRad2Deg, 25.0f * (i % 2 ? 1 : -1)});
        }
      }
      // Fuse
      Vec3 f0{0, 0.38f + hr * 0.5f + 0.04f, 0}, f1{0.06f, f0.y + 0.12f, -0.03f}, f2{0.14f, f0.y + 0.18f, -0.02f};
      h.Limb(f0, f1, 0.025f, Palette::Leather);
      h.Limb(f1, f2, 0.022f, Palette::Leather);
      r.G(p.head).Add(Prim::Sphere, f2, Vec3::One() * 0.06f, Palette::FireCore);
      // Only the place and colour are noted here; Build makes the sparks, because they are a
      // particle system and may be switched off for the look.
      bp.fusePart = p.head;
      bp.fusePos = f2;
      bp.fuseColor = mine ? Color::Hex(0x8CFF6A) : Palette::Fire;
      if (lv2)
        for (int i = 0; i < 6; ++i) {
          float a = i * 60.0f * engine::kDeg2Rad;
          Vec3 base{0.28f * std::cos(a), 0.38f + hr * 0.36f, 0.28f * std::sin(a)};
          r.G(p.head).Add(Prim::Cone, base + Vec3{0, 0.1f, 0}, {0.09f, 0.22f + 0.06f * (i % 2), 0.09f},
                          i % 2 ? Palette::Fire : Palette::FireCore);
        }
      for (int arm : {p.armL, p.armR}) {
        r.L(arm).Limb({0, 0, 0}, {0, -0.18f, 0}, 0.07f, suit);
        Fist(r.L(arm), {0, -0.25f, 0.02f}, 0.15f, Palette::EyeWhite, false);
      }
      p.weapon = r.Part("Weapon", p.armR, {0, -0.25f, 0.05f});
      r.L(p.weapon).Add(Prim::Sphere, {0, 0.02f, 0.12f}, Vec3::One() * 0.2f, shell);
      r.G(p.weapon).Add(Prim::Sphere, {0.03f, 0.13f, 0.13f}, Vec3::One() * 0.05f, Palette::FireCore);
      // Neck, head centre and radius, plus 0.3 for the hip and a small margin. A diameter of 0.9
      // gives 1.55, just above the top of the shell at 1.51.
      bp.height = 0.42f + 0.38f + hr * 0.5f + 0.3f;
      break;
    }
    case 6: {  // HuggyMarucoBoss: a four-armed cyclops beast
      Color fur = Color::Hex(0x8E3CF0), belly = Color::Hex(0x6BE07A);
      BossParts p = BossSkeleton(r, 0.3f, 0.56f, 0.42f, 0.66f, 0.17f);
      for (int leg : {p.legL, p.legR}) {
        r.L(leg).Limb({0, 0, 0}, {0, -0.22f, 0}, 0.1f, fur);
        Fist(r.L(leg), {0, -0.27f, 0.05f}, 0.18f, Dark(fur), true);
      }
      MeshBuilder& b = r.L(p.body);
      b.Add(Prim::Sphere, {0, 0.36f, 0}, {0.86f, 0.78f, 0.66f}, fur);
      b.Add(Prim::Sphere, {0, 0.3f, 0.16f}, {0.5f, 0.5f, 0.4f}, belly);
      BackSpikes(b, 0.3f, 0.7f, -0.3f, 5, 0.2f, belly);
      // Drawn into the body's mesh, so they have no joints and cannot be posed.
      for (float s : {-1.0f, 1.0f}) {  // the lower pair of arms stays put, fists on the hips
        b.Limb({s * 0.36f, 0.3f, 0}, {s * 0.52f, 0.12f, 0.08f}, 0.08f, fur);
        Fist(b, {s * 0.54f, 0.06f, 0.12f}, 0.17f, Dark(fur), true);
      }
      MeshBuilder& h = r.L(p.head);
      h.Add(Prim::Sphere, {0, 0.16f, 0}, {0.6f, 0.52f, 0.54f}, fur);
      h.Add(Prim::Sphere, {0, 0.2f, 0.2f}, {0.34f, 0.34f, 0.18f}, Palette::EyeWhite);
      r.G(p.head).Add(Prim::Sphere, {0, 0.19f, 0.28f}, {0.17f, 0.19f, 0.06f}, Color::Hex(0xFF3BD0));
      // The pupil lies in the lit mesh and reaches a little further forward than the glowing iris,
      // otherwise the iris would cover it.
      r.L(p.head).Add(Prim::Sphere, {0, 0.19f, 0.3f}, {0.07f, 0.12f, 0.04f}, Palette::EyeDark);
      bp.halos.push_back({p.head, {0, 0.2f, 0.33f}, Color::Hex(0xFF3BD0), 0.5f});
      h.Add(Prim::Sphere, {0, -0.02f, 0.22f}, {0.3f, 0.1f, 0.08f}, mouth);
      Teeth(h, {0, 0.02f, 0.27f}, 0.26f, 6, 0.05f, false);
      Horns(h, 0.36f, 0.18f, 2, 1.4f, belly);
      for (int arm : {p.armL, p.armR}) {
        r.L(arm).Limb({0, 0, 0}, {0, -0.3f, 0}, 0.1f, fur);
        Fist(r.L(arm), {0, -0.4f, 0.02f}, 0.2f, Dark(fur), true);
      }
      // Empty like that of the other clawed bosses: it marks the hand for the pose.
      p.weapon = r.Part("Weapon", p.armR, {0, -0.4f, 0.03f});
      bp.height = 1.45f;
      break;
    }
  }
  bp.aura = true;
  // Bosses not named here, the red and the bomb ones, share the fire colour.
  bp.auraColor = idx == 0 || idx == 1 ? Palette::Electric
                 : idx == 2           ? Color::Hex(0xFF6FB5)
                 : idx == 5           ? Color::Hex(0x6BFF9A)
                 : idx == 6           ? Palette::Magic
                                      : Palette::Fire;
}

// ------------------------------------------------------------------ cache and instancing

std::string KeyOf(const UnitLook& L) {
  // The key has to cover everything that BlueprintOf reads from the look; a field that changes the
  // shape and is missing here would make two looks share one model. Particles, animator and the
  // badge switch are left out because Build reads them from the look itself. The prefixes keep
  // undrawn looks, and those without coarse meshes, apart from the full ones.
  const std::string detail = std::string(L.drawn ? "" : "bounds:") + (L.lowDetail ? "" : "full:");
  if (L.boss) return detail + "B:" + L.bossName;
  return detail + (L.hero ? "H" : "M") + (L.ranged ? "R" : "M") + std::to_string(L.level) + ":" +
         std::to_string(static_cast<int>(L.weapon)) + ":" + std::to_string(L.variant);
}

std::map<std::string, std::shared_ptr<Blueprint>>& Cache() {
  // Lives until the program ends unless ClearCache empties it or ForgetUnusedLooks drops entries.
  static std::map<std::string, std::shared_ptr<Blueprint>> c;
  return c;
}

// A game meets new looks level after level: a drawn look that no unit shows any more gives its meshes, and
// their GL copies, back when the next new one is drawn. Looks nothing draws hold only numbers and stay.
void ForgetUnusedLooks() {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    // The blueprint itself holds one reference to each mesh, so a count above 1 means that
    // something else, such as a unit's renderer, still uses it. One mesh in use keeps the whole
    // look. Null meshes count 0.
    bool used = !it->second->drawn;
    for (const PartSpec& ps : it->second->parts)
      for (const auto* m : {&ps.lit, &ps.glow, &ps.litLow, &ps.glowLow, &ps.litRough, &ps.glowRough, &ps.litFar, &ps.glowFar})
        used = used || m->use_count() > 1;
    // erase returns the next valid iterator; incrementing after the erase would use a dead one.
    it = used ? std::next(it) : cache.erase(it);
  }
}

std::shared_ptr<Blueprint> BlueprintOf(const UnitLook& L) {
  const std::string key = KeyOf(L);
  if (auto found = Cache().find(key); found != Cache().end()) return found->second;
  // Has to run before the new slot is created: the slot starts as a null pointer, and the sweep
  // reads through every entry.
  if (L.drawn) ForgetUnusedLooks();
  // A reference into a std::map stays valid while other entries change, so it can be filled in
  // after the long drawing below.
  auto& slot = Cache()[key];
  // Runs the builder for the look's kind into the given blueprint. The boss flag is tested first
  // and wins over hero and ranged.
  auto draw = [&L](Blueprint& into, Detail detail) {
    Rig rig(into, detail);
    if (L.boss) BuildBoss(rig, L, into);
    else if (L.hero) BuildHero(rig, L, into);
    else if (L.ranged) BuildMonsterRanged(rig, L, into);
    else BuildMonsterMelee(rig, L, into);
    rig.Finish();
  };
  auto bp = std::make_shared<Blueprint>();
  draw(*bp, Detail::Fine);
  // The same model again from coarser primitives, for when it is small on screen, and rougher still
  // for low quality.
  if (L.lowDetail) {
    // Separate blueprints, because the builders also append halos and set other fields; drawing
    // again into the first would double its parts and halos. Only the meshes are taken from these,
    // the rest is dropped.
    Blueprint coarse, rough, far;
    draw(coarse, Detail::Coarse);
    draw(rough, Detail::Rough);
    draw(far, Detail::Far);
    const size_t n = bp->parts.size();
    // The passes are matched by index, which makes sense only with equal part counts. Otherwise
    // the coarser meshes stay null.
    if (coarse.parts.size() == n && rough.parts.size() == n && far.parts.size() == n)
      for (size_t i = 0; i < n; ++i) {
        PartSpec& ps = bp->parts[i];
        ps.litLow = coarse.parts[i].lit;
        ps.glowLow = coarse.parts[i].glow;
        ps.litRough = rough.parts[i].lit;
        ps.glowRough = rough.parts[i].glow;
        ps.litFar = far.parts[i].lit;
        ps.glowFar = far.parts[i].glow;
      }
  }
  // Shared by every unit of the look and never edited: the GL's copy is enough, and where nothing draws
  // the arrays would only pile up with every new look.
  for (PartSpec& ps : bp->parts)
    for (const std::shared_ptr<Mesh>& m :
         {ps.lit, ps.glow, ps.litLow, ps.glowLow, ps.litRough, ps.glowRough, ps.litFar, ps.glowFar})
      if (m && L.drawn) m->releaseAfterUpload = true;
      else if (m) m->ReleaseArrays();
  // Set after drawing, from the look alone. These fields do not depend on which builder ran.
  bp->drawn = L.drawn;
  bp->hero = L.hero && !L.boss;
  bp->ranged = L.ranged;
  bp->modelScale = UnitArt::LevelScale(L);
  // A boss gets no badge, whatever the look asks for.
  bp->badge = !L.boss;
  bp->badgeNumber = L.level;
  bp->badgeColor = L.hero ? (L.ranged ? Color::Hex(0x13A8A2) : Color::Hex(0x2A6FE8)) : Color::Hex(0xE0403A);
  slot = bp;
  return slot;
}

// A soft upward drift of particles from a circle. The system is returned so that the caller can
// retune it, as the fuse does.
engine::ParticleSystem* Sparkles(GameObject& go, Color c, float radius) {
  auto* ps = go.AddComponent<engine::ParticleSystem>();
  ps->main.loop = true;
  ps->main.startLifetime = {0.8f, 1.4f};
  ps->main.startSpeed = {0.3f, 0.8f};
  ps->main.startSize = {0.12f, 0.26f};
  ps->main.startColor = c;
  // Local space carries the particles along with the moving unit.
  ps->main.simulationSpace = engine::SimulationSpace::Local;
  ps->main.maxParticles = 40;
  ps->emission.rateOverTime = 10;
  ps->shape.shape = engine::ParticleShape::Circle;
  ps->shape.radius = radius;
  ps->shape.rotation = {};
  ps->main.gravityModifier = -0.12f;
  ps->overLifetime.enabled = true;
  // Particles grow from 0.3 to full size in the first 30 percent of their life and shrink to
  // nothing by the end, so none pops in or out.
  ps->overLifetime.size = engine::Curve{{{0, 0.3f}, {0.3f, 1}, {1, 0}}};
  ps->overLifetime.color = engine::Gradient::Fade(c);
  auto mat = ArtMaterials::Glow(Color::White());
  mat->texture = ArtTextures::Sparkle();
  ps->render.material = mat;
  ps->render.additive = true;
  return ps;
}

// The points the unit code reads: where shots leave and where the health bar floats. Returns the top of the head.
float Anchor(GameObject& root, const UnitLook& look, const Blueprint& bp, UnitParts& out) {
  engine::World& world = root.world();
  // The model node carries the scale and the root does not. As the anchors hang from the root,
  // their positions are multiplied here. A level 1 hero reaches 1.22 * 1.22, about 1.49, and its
  // health bar floats 0.18 above that.
  const float top = bp.height * bp.modelScale;
  out.height = top;
  if (bp.ranged || look.boss) {
    out.firePoint = world.CreateObject("FirePoint", &root.transform());
    Vec3 fp = bp.firePoint;
    // One point serves all bosses, since their builders set none.
    if (look.boss) fp = {0.3f, 0.7f, 0.55f};
    out.firePoint->transform().SetLocalPosition(fp * bp.modelScale);
  }
  out.healthBarPoint = world.CreateObject("HealthBarPoint", &root.transform());
  out.healthBarPoint->transform().SetLocalPosition({0, top + 0.18f, 0});
  return top;
}

}  // namespace

float UnitArt::LevelScale(const UnitLook& L) {
  // Chunky enough to fill about half a cell at the board's holder scale.
  const float base = 1.22f;
  // Bosses ignore the level; their size comes from the heights in BuildBoss.
  if (L.boss) return base;
  // Every level a visibly bigger unit, without outgrowing its cell at the top.
  if (L.hero) return base * std::pow(1.026f, static_cast<float>(std::clamp(L.level, 1, 18) - 1));
  // The growth compounds per level. Monsters reach 1.22 * 1.055^8, about 1.87, at level 9, and
  // heroes 1.22 * 1.026^17, about 1.89, at level 18, so both kinds end at nearly the same scale.
  return base * std::pow(1.055f, static_cast<float>(std::clamp(L.level, 1, 9) - 1));
}

// Units already built keep their meshes, as their renderers share ownership. The next Build of any
// look draws it anew.
void UnitArt::ClearCache() { Cache().clear(); }

UnitParts UnitArt::Build(GameObject& root, const UnitLook& look) {
  engine::World& world = root.world();
  // Keeps the blueprint alive for the whole build, even if its cache entry were dropped meanwhile.
  std::shared_ptr<Blueprint> bp = BlueprintOf(look);
  UnitParts out;
  // Pairs with EndBuild. Both ways out of this function have to reach it, so a new early return
  // needs its own call.
  world.BeginBuild();

  GameObject* model = world.CreateObject("Model", &root.transform());
  // The level's scale sits on this node alone. Parts inherit it, while the badge, the shadow and
  // the anchors hang from the root and are scaled by hand or not at all.
  model->transform().SetLocalScale(Vec3::One() * bp->modelScale);
  out.model = model;
  if (!look.drawn) {
    // What the rules hold on to, without the parts that would only be posed, tinted and moved along.
    Anchor(root, look, *bp, out);
    // Needed even when nothing is drawn: the attack clip's event is what lands the blow.
    if (look.animator) out.animator = root.AddComponent<engine::Animator>(UnitAnimatorController::Get());
    world.EndBuild();
    return out;
  }
  auto* skin = root.AddComponent<UnitSkin>();
  if (look.particles) root.AddComponent<NearCameraFade>();

  // Same indices as the blueprint's parts, so parents, halos and the fuse can find their objects.
  std::vector<GameObject*> made(bp->parts.size(), nullptr);
  for (size_t i = 0; i < bp->parts.size(); ++i) {
    const PartSpec& ps = bp->parts[i];
    engine::Transform* parent = ps.parent < 0 ? &model->transform() : &made[static_cast<size_t>(ps.parent)]->transform();
    GameObject* go = world.CreateObject(ps.name, parent);
    go->transform().SetLocalPositionAndRotation(ps.pos, Quat::Euler(ps.euler));
    // The renderer measures a part by its own bounds: its threshold is the unit's, in the part's proportion.
    auto withLow = [&bp](engine::MeshRenderer* mr, const std::shared_ptr<Mesh>& low, const std::shared_ptr<Mesh>& rough,
                         const std::shared_ptr<Mesh>& far) {
      mr->lowDetailMesh = low;
      mr->lowQualityMesh = rough;
      mr->farMesh = far;
      // Size of the part as the length of its bounds' diagonal, in the same unscaled units as the
      // blueprint's height.
      const float across = 2 * mr->mesh->GetBounds().extents.Length();
      // Makes all parts switch at the same moment. A part 0.61 across on a unit 1.22 high gets 150
      // * 0.61 / 1.22 = 75 pixels, which it reaches just when the whole unit measures 150. The
      // lower bound of 0.1 keeps a tiny height from blowing the threshold up.
      mr->lowDetailBelowPixels = kLowDetailBelowPixels * across / std::max(bp->height, 0.1f);
      mr->lowQualityBelowPixels = kRoughBelowPixels * across / std::max(bp->height, 0.1f);
      mr->farBelowPixels = kFarBelowPixels * across / std::max(bp->height, 0.1f);
      return mr;
    };
    if (ps.lit) skin->AddPart(withLow(go->AddComponent<engine::MeshRenderer>(ps.lit), ps.litLow, ps.litRough, ps.litFar), false);
    if (ps.glow) {
      // The glow gets a child object of its own at the part's origin, so it follows the part. The
      // last argument tells UnitSkin which of the two kinds it receives.
      GameObject* g = world.CreateObject("Glow", &go->transform());
      skin->AddPart(withLow(g->AddComponent<engine::MeshRenderer>(ps.glow), ps.glowLow, ps.glowRough, ps.glowFar), true);
    }
    made[i] = go;
    const std::string& n = ps.name;
    if (n == "Body") out.body = go;
    else if (n == "Head") out.head = go;
    else if (n == "ArmL") out.armL = go;
    else if (n == "ArmR") out.armR = go;
    else if (n == "Weapon") out.weapon = go;
    else if (n == "LegL") out.legL = go;
    else if (n == "LegR") out.legR = go;
  }
  if (!out.weapon && out.armR) {
    // Every unit has a Weapon part for the pose, even bosses that fight with their fists.
    out.weapon = world.CreateObject("Weapon", &out.armR->transform());
  }

  for (const Halo& h : bp->halos) {
    GameObject* go = world.CreateObject("EyeGlow", &made[static_cast<size_t>(h.part)]->transform());
    go->transform().SetLocalPosition(h.pos);
    auto* bb = go->AddComponent<engine::Billboard>();
    // The size is multiplied by model and holder scale here, in step with the drawn size of the
    // eye it covers.
    float k = h.size * bp->modelScale * UnitArt::HolderScale(look);
    bb->size = {k, k};
    bb->color = Palette::WithAlpha(h.color, 0.55f);
    bb->texture = ArtTextures::Glow();
    skin->AddDecoration(go);
  }
  if (bp->fusePart >= 0 && look.particles) {
    GameObject* go = world.CreateObject("FuseSpark", &made[static_cast<size_t>(bp->fusePart)]->transform());
    go->transform().SetLocalPosition(bp->fusePos);
    // Starts from the usual sparkles and overrides them: faster, larger, more per second, and
    // falling where the aura's particles rise.
    auto* ps = Sparkles(*go, bp->fuseColor, 0.02f);
    ps->main.startSpeed = {0.8f, 2.0f};
    ps->main.gravityModifier = 0.15f;
    ps->main.startSize = {0.15f, 0.35f};
    // World space lets the sparks stay behind when the boss moves, like a trail.
    ps->main.simulationSpace = engine::SimulationSpace::World;
    ps->emission.rateOverTime = 24;
    ps->shape.shape = engine::ParticleShape::Hemisphere;
    ps->shape.rotation = {};
    skin->AddDecoration(go);
  }

  const float top = Anchor(root, look, *bp, out);

  if (bp->badge && look.badge) {
    // Above the head, over the health bar, facing the camera: never hidden by the unit in front.
    // Plumes, horns and raised weapons can reach above the head: the badge sits over the highest part.
    float highest = top;
    // Takes the highest point of all lit and glowing meshes, brought into the root's space because
    // the badge hangs there. It is measured before the pose component exists, so in the rest
    // position. Nested parts are visited more than once, which does not change a maximum.
    for (GameObject* part : made)
      for (auto* mr : part->GetComponentsInChildren<engine::MeshRenderer>())
        if (mr->mesh) highest = std::max(highest, root.transform().InverseTransformPoint(mr->WorldBounds().Max()).y);
    GameObject* badge = world.CreateObject("LevelBadge", &root.transform());
    badge->transform().SetLocalPosition({0, highest + 0.45f, 0});
    auto* bb = badge->AddComponent<engine::Billboard>();
    bb->size = {1.6f, 1.6f};
    bb->texture = ArtTextures::Badge(bp->badgeNumber, bp->badgeColor);
    bb->sortingOrder = 1;
    // Together with the sorting order this keeps the number readable when other units stand in
    // front.
    bb->onTop = true;
    skin->AddDecoration(badge);
  }
  if (bp->aura) {
    // Hangs from the model and so grows with the level. The lift of 0.03 keeps the rings from
    // coinciding with the ground.
    GameObject* aura = world.CreateObject("Aura", &model->transform());
    aura->transform().SetLocalPosition({0, 0.03f, 0});
    MeshBuilder ring;
    // White rings, tinted by the material; the inner one is half transparent. This mesh is built
    // anew for each unit and is not part of the cached blueprint.
    ring.Add(Prim::Torus, {}, {1.1f, 0.12f, 1.1f}, Color::White());
    ring.Add(Prim::Torus, {}, {0.8f, 0.08f, 0.8f}, Color{1, 1, 1, 0.5f});
    auto* mr = aura->AddComponent<engine::MeshRenderer>(ring.Build(), ArtMaterials::Glow(Palette::WithAlpha(bp->auraColor, 0.45f)));
    (void)mr;
    if (look.particles) Sparkles(*aura, bp->auraColor, 0.45f);
    skin->AddDecoration(aura);
  }

  auto* shadow = root.AddComponent<engine::BlobShadow>();
  // The shadow belongs to the unscaled root, so the model scale is applied here.
  shadow->radius = bp->shadow * bp->modelScale;
  shadow->opacity = 0.4f;
  shadow->groundY = 0;

  if (look.animator) out.animator = root.AddComponent<engine::Animator>(UnitAnimatorController::Get());
  // Added once the whole tree stands. The style is set before Bind, and the animator, which is
  // optional, is handed over last.
  out.pose = root.AddComponent<UnitPose>();
  out.pose->style = bp->style;
  out.pose->Bind();
  out.pose->SetAnimator(out.animator);
  out.skin = skin;
  world.EndBuild();
  return out;
}
