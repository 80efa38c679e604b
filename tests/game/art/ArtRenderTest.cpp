// Renders the art offscreen, writes PNGs to look at (OffscreenScene::OutputDir) and checks a few pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "OffscreenScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArenaArt.h"
#include "game/art/ArtGallery.h"
#include "game/art/ArtMaterials.h"
#include "game/art/BoardArt.h"
#include "game/art/CellHighlight.h"
#include "game/art/EffectArt.h"
#include "game/art/UnitArt.h"
#include "game/art/UnitPose.h"
#include "game/art/UnitSkin.h"
#include "tests/support/GlRequired.h"

using namespace engine;

namespace {

// Max serves as brightness and Spread as colourfulness: a grey has Spread near 0 however bright it
// is, while (200, 120, 60) has Max 200 and Spread 140.
struct Px {
  int r, g, b;
  int Max() const { return std::max({r, g, b}); }
  int Spread() const { return Max() - std::min({r, g, b}); }
};

// Call it after a Frame, which fills the pixels it reads. Screen y grows upwards while At counts
// rows from the top, hence the flip: at height 960 a y of 100 reads row 859. A point outside the
// view is clamped to the nearest border pixel, so a bad position gives a wrong colour and not an
// out-of-range read.
Px Sample(const OffscreenScene& off, const Camera& cam, Vec3 world) {
  Vec3 s = cam.WorldToScreenPoint(world);
  int x = std::clamp(static_cast<int>(s.x), 0, off.Width() - 1);
  int y = std::clamp(off.Height() - 1 - static_cast<int>(s.y), 0, off.Height() - 1);
  const uint8_t* p = off.At(x, y);
  return {p[0], p[1], p[2]};
}

// Distinct colours in a coarse histogram: a flat or empty frame has very few.
int ColourVariety(const OffscreenScene& off) {
  // One flag for each key below: 16 steps for each of three channels make 4096.
  std::vector<bool> seen(4096, false);
  int n = 0;
  // Looking at every third pixel both ways reads about a ninth of the frame, enough for a rough
  // count.
  for (int y = 0; y < off.Height(); y += 3)
    for (int x = 0; x < off.Width(); x += 3) {
      const uint8_t* p = off.At(x, y);
      // Keeps the top four bits of each channel, so slight shading does not count as a new colour:
      // (200, 120, 60) becomes 12, 7, 3 and the key 3187.
      int k = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
      if (!seen[static_cast<size_t>(k)]) seen[static_cast<size_t>(k)] = true, ++n;
    }
  return n;
}

class ArtRender : public ::testing::Test {
 protected:
  // Declared before off so that off is destroyed first, while the world its renderer is hooked
  // into still exists.
  World world;
  OffscreenScene off;
  void Open(int w, int h) {
    std::string why;
    // A skip raised here leaves only this helper, not the test that called it, so each test asks
    // IsSkipped() straight after Open.
    if (!off.Open(world, w, h, &why)) MR_NO_GL("no offscreen GL: " << why);
    ArtMaterials::RegisterAll();
  }
};

}  // namespace

// The battle as the player sees it: portrait, game camera, a full board mid-fight.
TEST_F(ArtRender, BattleBoardFromTheGameCamera) {
  Open(540, 960);
  if (IsSkipped()) return;
  ArenaTheme theme = ArenaTheme::Meadow;
  ArenaArt::ApplyLighting(world, theme);
  Camera* cam = world.CreateObject("Main Camera")->AddComponent<Camera>();
  ArenaArt::PlaceGameCamera(*cam, theme);
  world.CreateObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(52, -35, 0));
  GameObject* arena = world.CreateObject("Arena");
  ArenaParts parts = ArenaArt::Build(*arena, {theme, 3});
  parts.gridPlane->SetActive(false);  // the battle has started

  std::vector<GameObject*> heroes;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x) {
      // Leaves one gap per row, column 3 in even rows and column 1 in odd ones, so 28 of the 35
      // cells hold a unit.
      if ((x + 2 * y) % 4 == 3) continue;
      UnitLook l;
      l.hero = y < 3;
      // Ranged units stand behind their own side's melee: row 0 for heroes, rows 5 and 6 for the
      // enemies.
      l.ranged = l.hero ? y == 0 : y >= 5;
      // Spreads the levels over 1 to 18 for heroes and 1 to 9 for enemies; the hero at (4, 2) gets
      // 1 + 26 % 18 = 9.
      l.level = l.hero ? 1 + (x * 5 + y * 3) % 18 : 1 + (x + y * 2) % 9;
      GameObject* go = world.CreateObject("Unit");
      go->transform().SetPosition(ArenaArt::CellCenter(x, y));
      if (!l.hero) go->transform().SetRotation(Quat::Euler(0, 180, 0));
      go->transform().SetLocalScale(Vec3::One() * UnitArt::HolderScale(l));
      UnitParts up = UnitArt::Build(*go, l);
      if (l.hero) heroes.push_back(go);
      // A third of the diagonals attack, a third go to state 1 and the rest keep their starting
      // state, so one picture shows several poses.
      if ((x + y) % 3 == 0) up.animator->SetTrigger("Attack");
      if ((x + y) % 3 == 1) up.animator->SetInteger("State", 1);
    }
  world.Instantiate(EffectArt::Make(EffectKind::HitSparks), ArenaArt::CellCenter(2, 3) + Vec3{0, 2, 0}, Quat::Identity());
  world.Instantiate(EffectArt::Make(EffectKind::Meteor), ArenaArt::CellCenter(3, 5), Quat::Identity());
  // A third of a second lets the poses and effects get under way before the picture is taken.
  for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
  ASSERT_TRUE(off.Frame(world));
  // Written before the pixel checks, so a failing run still leaves its picture to look at.
  off.WritePng(OffscreenScene::OutputDir() + "/battle_board.png");

  // The board fills the width of the screen: both side rails are in view.
  for (Vec3 edge : {Vec3{-10.6f, 0.3f, -6}, Vec3{10.6f, 0.3f, -6}}) {
    Vec3 s = cam->WorldToScreenPoint(edge);
    EXPECT_GT(s.x, 0);
    EXPECT_LT(s.x, off.Width());
  }
  // An empty hero cell shows the tile: bright, not the sky or black.
  Px cell = Sample(off, *cam, ArenaArt::CellCenter(3, 1) + Vec3{1.4f, 0.05f, -1.4f});
  EXPECT_GT(cell.Max(), 120);
  // Heroes are colourful, not black silhouettes.
  int lit = 0;
  for (GameObject* h : heroes) {
    Px p = Sample(off, *cam, h->transform().Position() + Vec3{0, 1.2f, 0});
    if (p.Max() > 90 && p.Spread() > 30) ++lit;
  }
  // With 12 heroes at least 9 must pass, which leaves room for samples that fall on a dark or grey
  // part of the model.
  EXPECT_GE(lit, static_cast<int>(heroes.size()) * 3 / 4);
  EXPECT_GT(ColourVariety(off), 150);
  // The scenery, drawn once, leaves its arrays to the GL.
  MeshRenderer* scenery = parts.decoration->GetComponent<MeshRenderer>();
  ASSERT_TRUE(scenery && scenery->mesh);
  EXPECT_TRUE(scenery->mesh->Released());
}

// A unit's dead look is grey where its live look is saturated.
TEST_F(ArtRender, DeadLookIsGrey) {
  Open(256, 256);
  if (IsSkipped()) return;
  Camera* cam = world.CreateObject("Cam")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 2.2f, -5});
  cam->transform().LookAt({0, 1.1f, 0});
  // White has a Spread of 0, so a sample that missed the unit would fail the check on the live
  // look.
  cam->backgroundColor = Color::Hex(0xFFFFFF);
  world.CreateObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(50, -30, 0));
  GameObject* go = world.CreateObject("Unit");
  go->transform().SetRotation(Quat::Euler(0, 180, 0));
  go->transform().SetLocalScale(Vec3::One() * 1.8f);
  UnitParts p = UnitArt::Build(*go, {false, false, 2});
  ASSERT_TRUE(off.Frame(world));
  Px alive = Sample(off, *cam, {0, 0.75f, 0});
  // Only the material changes between the two frames; camera, light and sample point stay the
  // same, so the two colours can be compared directly.
  p.skin->ApplyDeadMat();
  ASSERT_TRUE(off.Frame(world));
  off.WritePng(OffscreenScene::OutputDir() + "/dead_look.png");
  Px dead = Sample(off, *cam, {0, 0.75f, 0});
  EXPECT_GT(alive.Spread(), 60);
  EXPECT_LT(dead.Spread(), 25);
  EXPECT_GT(dead.Max(), 40) << "dark grey, not black";
}

// Every view of the gallery renders something varied (and is written out to look at).
TEST_F(ArtRender, GalleryViews) {
  Open(1280, 720);
  if (IsSkipped()) return;
  ArtGallery::Scene g = ArtGallery::Build(world);
  for (int i = 0; i < 12; ++i) world.Step(1.0f / 60);
  for (const GalleryView& v : g.views) {
    SCOPED_TRACE(v.name);
    // Arena views need the portrait shape and the others the wide one. The context is reopened for
    // each arena view, but wide views in a row share one.
    if (v.arena) {
      off.Close();
      std::string why;
      // Open already worked once in this test, so a failure here is an error and not a reason to
      // skip.
      ASSERT_TRUE(off.Open(world, 540, 960, &why)) << why;
    } else if (off.Width() != 1280) {
      off.Close();
      std::string why;
      ASSERT_TRUE(off.Open(world, 1280, 720, &why)) << why;
    }
    ASSERT_TRUE(ArtGallery::ShowView(g, v.name));
    ASSERT_TRUE(off.Frame(world));
    off.WritePng(OffscreenScene::OutputDir() + "/gallery_" + v.name + ".png");
    EXPECT_GT(ColourVariety(off), 60);
    if (v.arena) {
      // For arena views v.eye is added to board coordinates as an offset; the sample is then moved
      // off the centre of cell (2, 3) to look at the board.
      Px middle = Sample(off, *g.camera, v.eye + ArenaArt::CellCenter(2, 3) + Vec3{1.5f, 0.05f, 1.5f});
      EXPECT_GT(middle.Max(), 45) << "board visible";
    }
  }
}
