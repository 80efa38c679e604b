/*
 * Lays the art out in one world as separate sections along X and moves a single camera between
 * them. Build registers the named materials, places units, effects and projectiles on their
 * stages, adds five arenas whose boards FillBoard populates, and records a list of named views. It
 * leaves the camera unaimed: ShowView looks a name up in that list, then sets lighting and camera
 * together. Build therefore has to run first, and its Scene must be passed on, because it carries
 * both the camera and the views.
 */
#include "game/art/ArtGallery.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArenaArt.h"
#include "game/art/ArtMaterials.h"
#include "game/art/BoardArt.h"
#include "game/art/CellHighlight.h"
#include "game/art/EffectArt.h"
#include "game/art/EffectLifetime.h"
#include "game/art/ElectricBoltFx.h"
#include "game/art/FloatingTextFx.h"
#include "game/art/LaserBeamFx.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Palette.h"
#include "game/art/ProjectileArt.h"
#include "game/art/UnitArt.h"
#include "game/art/UnitPose.h"

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

// The spacing keeps sections from overlapping. The effects stage is 120 wide, so it ends at x =
// 510, while the first arena's ground (340 by default) starts at 1000 - 170 = 830. Neighbouring
// arenas keep a gap of 500 - 340 = 160.
constexpr float kMonstersX = 150, kBossesX = 300, kEffectsX = 450, kArenaX = 1000, kArenaStep = 500;

// Places one posed showcase unit. The half turn faces it towards negative z, where the section
// views have their eyes. The look is copied so the animator can be switched off without touching
// the caller's, and the pose is evaluated at once so the unit doesn't wait for an update to take
// its stance.
GameObject* Unit(GameObject& parent, const UnitLook& look, Vec3 pos, UnitClip clip, float phase) {
  GameObject* go = parent.world().CreateObject("Unit", &parent.transform());
  go->transform().SetPosition(pos);
  go->transform().SetRotation(Quat::Euler(0, 180, 0));
  go->transform().SetLocalScale(Vec3::One() * UnitArt::HolderScale(look));
  UnitLook l = look;
  l.animator = false;
  UnitParts parts = UnitArt::Build(*go, l);
  parts.pose->SetManual(clip, phase);
  parts.pose->Evaluate(clip, phase);
  return go;
}

}  // namespace

// The seed decides the line-up. Cells are visited row by row from one random stream, so adding,
// removing or reordering a draw changes the units that follow it. The parent must already be in
// position, because its world position is read once as the board's origin.
void ArtGallery::FillBoard(GameObject& parent, uint32_t seed, bool withBoss) {
  engine::Rng rng(seed);
  Vec3 origin = parent.transform().Position();
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x) {
      bool hero = y < 3;
      if (rng.Value() < (hero ? 0.15f : 0.25f)) continue;
      // Keeps columns 1 to 3 of rows 5 and 6 free for the boss, which is placed later at cell (2,
      // 5), offset (0, 0, 8) from the board centre. The test comes after the draw above, so these
      // cells still use up one random value each.
      if (withBoss && y >= 5 && x >= 1 && x <= 3) continue;
      UnitLook l;
      l.hero = hero;
      // Ranged units take the rows furthest from the other side: row 0 for heroes, rows 5 and 6
      // for monsters.
      l.ranged = hero ? y == 0 : y >= 5;
      l.level = hero ? rng.Range(1, 19) : rng.Range(1, 10);
      l.animator = false;
      GameObject* go = parent.world().CreateObject("Unit", &parent.transform());
      // The cell offset is added along world axes, so a rotated or scaled parent would not turn or
      // stretch the layout.
      go->transform().SetPosition(origin + ArenaArt::CellCenter(x, y));
      if (!hero) go->transform().SetRotation(Quat::Euler(0, 180, 0));
      go->transform().SetLocalScale(Vec3::One() * UnitArt::HolderScale(l));
      UnitParts p = UnitArt::Build(*go, l);
      // A random phase per unit keeps neighbours from holding the same idle pose.
      p.pose->SetManual(UnitClip::Idle, rng.Value());
    }
  if (withBoss) {
    UnitLook b;
    b.hero = false;
    b.boss = true;
    b.bossName = kBossNames[rng.Range(0, 9)];
    b.animator = false;
    GameObject* go = parent.world().CreateObject("Boss", &parent.transform());
    go->transform().SetPosition(origin + ArenaArt::CellCenter(2, 5));
    go->transform().SetRotation(Quat::Euler(0, 180, 0));
    go->transform().SetLocalScale(Vec3::One() * UnitArt::HolderScale(b));
    UnitArt::Build(*go, b).pose->SetManual(UnitClip::Idle, 0.3f);
  }
}

ArtGallery::Scene ArtGallery::Build(engine::World& w) {
  ArtMaterials::RegisterAll();
  Scene s;
  s.root = w.CreateObject("ArtGallery");
  GameObject& root = *s.root;

  GameObject* camGo = w.CreateObject("Main Camera", &root.transform());
  camGo->SetTag("MainCamera");
  s.camera = camGo->AddComponent<engine::Camera>();
  GameObject* sun = w.CreateObject("Sun", &root.transform());
  sun->AddComponent<engine::Light>();
  sun->transform().SetRotation(Quat::Euler(52, -35, 0));

  // Showcase floors: a soft lavender stage for each section.
  auto stage = [&](float x, float width, Color c = Color::Hex(0xA898E8)) {
    GameObject* g = w.CreateObject("Stage", &root.transform());
    g->transform().SetPosition({x, 0, 8});
    auto* mr = g->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane({width, 80}), ArtMaterials::Ground());
    mr->GetMaterial()->color = c;
  };
  stage(0, 140);
  stage(kMonstersX, 100);
  stage(kBossesX, 140);
  // Additive effects can only brighten what is behind them, so this stage is darker than the
  // others.
  stage(kEffectsX, 120, Color::Hex(0x4A4466));

  const UnitClip clips[] = {UnitClip::Idle, UnitClip::Attack, UnitClip::Run, UnitClip::Victory};
  // Heroes: melee line in front, ranged line behind, levels 1..18 from left to right.
  for (int lv = 1; lv <= 18; ++lv) {
    // Centres the 18 levels on x = 0: level 1 stands at 35.7 and level 18 at -35.7, inside the
    // stage's half width of 70.
    float x = -(lv - 9.5f) * 4.2f;  // the camera looks along -Z, so +X is on screen left
    // Levels 1, 5, 9, 13 and 17 show the attack clip and the rest idle, in both lines.
    Unit(root, {true, false, lv}, {x, 0, 0}, clips[lv % 4 == 1 ? 1 : 0], 0.3f);
    Unit(root, {true, true, lv}, {x, 0, 7}, clips[lv % 4 == 1 ? 1 : 0], 0.3f);
  }
  for (int lv = 1; lv <= 9; ++lv) {
    float x = kMonstersX - (lv - 5.0f) * 4.4f;
    UnitLook m{false, false, lv};
    UnitLook r{false, true, lv};
    Unit(root, m, {x, 0, 0}, UnitClip::Idle, 0.2f);
    Unit(root, r, {x, 0, 7}, UnitClip::Idle, 0.6f);
  }
  for (int i = 0; i < 9; ++i) {
    UnitLook b;
    b.hero = false;
    b.boss = true;
    b.bossName = kBossNames[i];
    // Five bosses stand in front and four behind. The extra 5.5 is half the spacing, so the back
    // row fills the gaps: boss 5 lands at 316.5, midway between 322 and 311, and stays visible.
    float x = kBossesX - (i % 5 - 2.0f) * 11.0f - (i >= 5 ? 5.5f : 0);
    Unit(root, b, {x, 0, i >= 5 ? 12.0f : 0.0f}, UnitClip::Idle, 0.1f * i);
  }

  // Effects and projectiles, frozen a moment into their play.
  const EffectKind fx[] = {EffectKind::MergeBurst, EffectKind::Smoke,     EffectKind::HitSparks, EffectKind::MuzzleFlash,
                           EffectKind::Explosion,  EffectKind::HealAura,  EffectKind::CoinBurst, EffectKind::DeathPoof,
                           EffectKind::MagicCircle, EffectKind::FloatingText, EffectKind::Meteor};
  for (size_t i = 0; i < sizeof(fx) / sizeof(fx[0]); ++i) {
    GameObject* e = w.CreateObject(EffectArt::Name(fx[i]), &root.transform());
    // Six effects go in the front row and the remaining five at z = 10, starting again from x =
    // 470.
    float x = kEffectsX - (static_cast<float>(i % 6) - 2.5f) * 8.0f;
    float z = i < 6 ? 0.0f : 10.0f;
    e->transform().SetPosition({x, fx[i] == EffectKind::MagicCircle || fx[i] == EffectKind::HealAura ||
                                           fx[i] == EffectKind::Explosion
                                       ? 0.1f
                                       : 2.0f,
                                z});
    EffectArt::Build(*e, fx[i]);
    // These components exist only after EffectArt::Build, and not every effect has them, hence the
    // checks. The huge lifetime keeps a short effect from expiring while the gallery is open.
    if (auto* life = e->GetComponent<EffectLifetime>()) life->seconds = 1e9f;
    if (auto* t = e->GetComponent<FloatingTextFx>()) t->SetUp("+12", Palette::TextYellow);
  }
  const ProjectileKind pk[] = {ProjectileKind::Bullet,     ProjectileKind::Laser,    ProjectileKind::Electric,
                               ProjectileKind::Arrow,      ProjectileKind::ArrowArc, ProjectileKind::MagicCircle,
                               ProjectileKind::ToonBullet, ProjectileKind::MagicOrb, ProjectileKind::BeamLazer};
  for (size_t i = 0; i < sizeof(pk) / sizeof(pk[0]); ++i) {
    GameObject* p = w.CreateObject(ProjectileArt::Name(pk[i]), &root.transform());
    float x = kEffectsX - (static_cast<float>(i) - 4.0f) * 5.0f;
    p->transform().SetPosition({x, 3, 22});
    p->transform().SetRotation(Quat::Euler(0, -90, 0));  // flying to screen left
    ProjectileArt::Build(*p, pk[i]);
    // Nothing is really flying here, so the trailing end is set by hand, 4 units along +X in world
    // space. The laser line, the electric bolt and the beam length below share that distance.
    Vec3 tail = p->transform().Position() + Vec3{4, 0, 0};
    if (auto* l = p->GetComponentInChildren<engine::LineRenderer>()) {
      // Other kinds may own a line as well, so the kind is checked before its points are
      // overwritten.
      if (pk[i] == ProjectileKind::Laser) l->SetPositions({p->transform().Position(), tail});
    }
    if (auto* b = p->GetComponentInChildren<ElectricBoltFx>()) {
      b->startPosition = tail;
      b->endPosition = p->transform().Position();
    }
    if (auto* beam = p->GetComponent<LaserBeamFx>()) beam->length = 4;
  }
  GameObject* cell = w.CreateObject("Highlight", &root.transform());
  CellHighlight::Build(*cell)->SetState(CellHighlightState::Merge);
  cell->transform().SetPosition({kEffectsX + 24, 0.5f, 22});
  GameObject* drop = w.CreateObject("Drop", &root.transform());
  drop->transform().SetPosition({kEffectsX + 30, 0, 22});
  BoardArt::BuildDropMarker(*drop);

  // Arenas, far apart, each with a board of units.
  const ArenaTheme themes[] = {ArenaTheme::Meadow, ArenaTheme::Desert, ArenaTheme::Snow, ArenaTheme::Volcano,
                               ArenaTheme::Jungle};
  for (int i = 0; i < 5; ++i) {
    GameObject* a = w.CreateObject(std::string("Arena_") + ArenaArt::ThemeName(themes[i]), &root.transform());
    // The position has to be set before FillBoard, which reads it as the board origin. Arena 2
    // sits at x = 2000, so its cell (0, 0) lands at (1992, 0, -12).
    a->transform().SetPosition({kArenaX + i * kArenaStep, 0, 0});
    ArenaArt::Build(*a, {themes[i], static_cast<uint32_t>(i + 1)});
    // Board seeds run from 11 to 15, and the odd indices, Desert and Volcano, get a boss.
    FillBoard(*a, static_cast<uint32_t>(11 + i), i % 2 == 1);
    GalleryView v;
    v.name = a->Name();
    v.arena = true;
    v.theme = themes[i];
    // For an arena view this is an offset that ShowView adds to the game camera's position, not an
    // eye point. Target and field of view keep their defaults, as ShowView doesn't read them for
    // arenas.
    v.eye = Vec3{kArenaX + i * kArenaStep, 0, 0};
    s.views.push_back(v);
  }
  s.views.push_back({"Heroes", {0, 16, -52}, {0, 1.5f, 4}, 44});
  s.views.push_back({"HeroesMelee", {0, 7, -30}, {0, 1.8f, 0}, 50});
  s.views.push_back({"HeroesRanged", {0, 9, -23}, {0, 1.8f, 7}, 50});
  s.views.push_back({"Monsters", {kMonstersX, 9, -26}, {kMonstersX, 1.5f, 4}, 46});
  s.views.push_back({"Bosses", {kBossesX - 2.5f, 16, -40}, {kBossesX - 2.5f, 4, 6}, 48});
  s.views.push_back({"Effects", {kEffectsX, 15, -16}, {kEffectsX, 1.5f, 9}, 60});
  return s;
}

// The first view with a matching name wins. An unknown name returns false and leaves camera and
// lighting as they were.
bool ArtGallery::ShowView(Scene& s, const std::string& name) {
  for (const GalleryView& v : s.views) {
    if (v.name != name) continue;
    if (v.arena) {
      ArenaArt::ApplyLighting(s.camera->gameObject().world(), v.theme);
      ArenaArt::PlaceGameCamera(*s.camera, v.theme);
      // Relies on PlaceGameCamera having just set a position relative to an arena at the origin;
      // the offset then carries it to this arena.
      s.camera->transform().SetPosition(s.camera->transform().Position() + v.eye);
    } else {
      ArenaArt::ApplyLighting(s.camera->gameObject().world(), ArenaTheme::Meadow);
      // Must follow ApplyLighting, which sets the theme's fog. The section cameras stand far back,
      // up to z = -52.
      engine::RenderSettings::Of(s.camera->gameObject().world()).fog = false;
      s.camera->fieldOfView = v.fieldOfView;
      s.camera->clearFlags = engine::CameraClearFlags::Gradient;
      s.camera->backgroundColor = Color::Hex(0xB8A8FF);
      s.camera->backgroundBottom = Color::Hex(0xF4F0FF);
      s.camera->transform().SetPosition(v.eye);
      // Aim after moving, since the direction depends on the camera's position.
      s.camera->transform().LookAt(v.target);
    }
    return true;
  }
  return false;
}
