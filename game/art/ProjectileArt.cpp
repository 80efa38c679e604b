/*
 * Builds the look of each projectile kind under a given root from a few shared pieces: glow balls,
 * trails, two-point lines and an arrow mesh. Make wraps Build in a template, so the same
 * construction runs on whatever root the template is given. Build switches on the kind and hangs
 * children under the root; the electric and beam kinds also get a component that is handed
 * pointers to its two line renderers. The switch runs between BeginBuild and EndBuild on the
 * root's world, so a case has to leave by break: a return would skip EndBuild.
 */
#include "game/art/ProjectileArt.h"

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtTextures.h"
#include "game/art/ElectricBoltFx.h"
#include "game/art/LaserBeamFx.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ParticleLooks.h"
#include "game/art/Palette.h"
#include "game/art/SpinFx.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

// Built on the first call and then shared by every glow ball, so it must not be edited for one of
// them; size and colour belong to the ball's transform and material.
std::shared_ptr<engine::Mesh> Orb() {
  static auto m = [] {
    MeshBuilder b;
    b.Add(Prim::Sphere, {}, Vec3::One(), Color::White());
    return b.Build();
  }();
  return m;
}

GameObject* Child(GameObject& root, const char* name) { return root.world().CreateObject(name, &root.transform()); }

// The sphere has diameter 1, so size is the ball's diameter: 0.45 gives a radius of 0.225.
GameObject* GlowBall(GameObject& root, const char* name, float size, Color c, bool additive) {
  GameObject* g = Child(root, name);
  g->transform().SetLocalScale(Vec3::One() * size);
  auto mat = additive ? ArtMaterials::Glow(c) : ArtMaterials::Emissive(c, 0.55f);
  if (!additive) mat->mode = engine::ShadingMode::Unlit;
  g->AddComponent<engine::MeshRenderer>(Orb(), mat);
  return g;
}

// A world-space trail left behind as the object moves.
ParticleSystem* Trail(GameObject& root, Color c, float size, float life, std::shared_ptr<engine::Texture> tex, bool additive) {
  GameObject* go = Child(root, "Trail");
  TrailLook look;
  // The caller's life is the upper end of the range: 0.3 gives particles that last 0.21 to 0.3
  // seconds.
  look.lifetime = {life * 0.7f, life};
  look.speed = {0, 0.3f};
  look.size = {size * 0.8f, size};
  look.color = c;
  look.maxParticles = 120;
  // Only the rate per metre is set and perSecond keeps its 0, so the look asks for particles by
  // distance flown, not by time.
  look.perMetre = 6;
  look.radius = size * 0.15f;
  // The material stays white because the tint is carried by look.color; colouring both would apply
  // it twice.
  auto mat = additive ? ArtMaterials::Glow(Color::White()) : ArtMaterials::SeeThrough(Color::White());
  mat->texture = tex ? tex : ArtTextures::Glow();
  look.material = mat;
  look.additive = additive;
  return ParticleLooks::Trail(*go, look);
}

// Gives the line its two points but no positions; those come from the caller or from the effect
// component that holds the line.
engine::LineRenderer* Line(GameObject& root, const char* name, Color c, float width) {
  GameObject* go = Child(root, name);
  auto* lr = go->AddComponent<engine::LineRenderer>();
  lr->SetPositionCount(2);
  lr->SetColor(c);
  lr->SetWidth(width);
  lr->additive = true;
  return lr;
}

void ArrowModel(GameObject& root) {
  GameObject* a = Child(root, "Arrow");
  MeshBuilder b;
  b.Limb({0, 0, -0.55f}, {0, 0, 0.42f}, 0.035f, Palette::Wood);
  // The head's base at 0.4 lies inside the shaft, which runs on to 0.42, so no gap shows between
  // them.
  b.Spike({0, 0, 0.4f}, {0, 0, 0.68f}, 0.09f, Palette::Steel);
  // Each plate passes through the shaft's axis, so three of them at 0, 60 and 120 degrees make six
  // vanes; the first one is red.
  for (int i = 0; i < 3; ++i)
    b.Add(Prim::Box, {0, 0, -0.5f}, {0.02f, 0.2f, 0.22f}, i == 0 ? Palette::MonsterRed : Color::White(), {0, 0, i * 60.0f});
  a->AddComponent<engine::MeshRenderer>(b.Build(), ArtMaterials::VertexLit());
  a->transform().SetLocalScale(Vec3::One() * 1.6f);
}

}  // namespace

// Make uses this string as the template's name, so a changed spelling, even of the odd ones,
// changes the pool key.
const char* ProjectileArt::Name(ProjectileKind k) {
  switch (k) {
    case ProjectileKind::Bullet: return "Bullet";
    case ProjectileKind::Laser: return "Laser";
    case ProjectileKind::Electric: return "Electric";
    case ProjectileKind::Arrow: return "Arraw";
    case ProjectileKind::ArrowArc: return "ArrawTest";
    case ProjectileKind::MagicCircle: return "MagicCircle";
    case ProjectileKind::ToonBullet: return "ToonBullet";
    case ProjectileKind::MagicOrb: return "MagicOrb";
    case ProjectileKind::BeamLazer: return "BeamLazer";
  }
  // All nine kinds return above, so only a value outside the enum gets here.
  return "Projectile";
}

engine::Template ProjectileArt::Make(ProjectileKind kind) {
  // The kind is captured by value because the template outlives this call.
  return engine::Template(Name(kind), [kind](GameObject& root) { Build(root, kind); });
}

void ProjectileArt::Build(GameObject& root, ProjectileKind kind) {
  engine::World& w = root.world();
  w.BeginBuild();
  switch (kind) {
    case ProjectileKind::Bullet:
      GlowBall(root, "Core", 0.45f, Color::Hex(0xFFF6C0), false);
      GlowBall(root, "Halo", 0.9f, Palette::WithAlpha(Palette::Fire, 0.45f), true);
      Trail(root, Palette::Fire, 0.6f, 0.25f, nullptr, true);
      break;
    case ProjectileKind::Laser: {
      GlowBall(root, "Core", 0.4f, Color::White(), false);
      GlowBall(root, "Halo", 0.9f, Palette::WithAlpha(Palette::Laser, 0.6f), true);
      auto* lr = Line(root, "Line", Palette::Laser, 0.35f);
      // These replace the single colour Line set, so the line fades out towards its second point.
      lr->startColor = Color::Hex(0xFF8AA8);
      lr->endColor = Palette::WithAlpha(Palette::Laser, 0.0f);
      // Both points start on the root, so the line has no length until its ends are moved apart.
      lr->SetPositions({root.transform().Position(), root.transform().Position()});
      break;
    }
    case ProjectileKind::Electric: {
      GlowBall(root, "Core", 0.45f, Color::Hex(0xE8FAFF), false);
      GlowBall(root, "Halo", 1.1f, Palette::WithAlpha(Palette::Electric, 0.55f), true);
      GameObject* bolt = Child(root, "Bolt");
      auto* fx = bolt->AddComponent<ElectricBoltFx>();
      fx->core = Line(*bolt, "Core", Color::Hex(0xF0FCFF), 0.12f);
      fx->halo = Line(*bolt, "Halo", Palette::WithAlpha(Palette::Electric, 0.6f), 0.5f);
      fx->startPosition = fx->endPosition = root.transform().Position();
      break;
    }
    case ProjectileKind::Arrow:
    case ProjectileKind::ArrowArc:
      ArrowModel(root);
      Trail(root, Color{1, 1, 1, 0.6f}, 0.3f, 0.2f, nullptr, true);
      break;
    case ProjectileKind::MagicCircle: {
      GameObject* disc = Child(root, "Disc");
      // The torus lies in XZ, so a quarter turn about X points its axis along Z.
      disc->transform().SetLocalRotation(engine::Quat::Euler(90, 0, 0));  // faces the flight
      MeshBuilder b;
      b.Add(Prim::Torus, {}, {1.3f, 0.12f, 1.3f}, Color::White());
      b.Add(Prim::Torus, {}, {0.9f, 0.1f, 0.9f}, Color::White());
      // Three bars through the centre, 60 degrees apart, read as six spokes.
      for (int i = 0; i < 3; ++i) b.Add(Prim::Box, {}, {1.1f, 0.01f, 0.06f}, Color::White(), {0, i * 60.0f, 0});
      disc->AddComponent<engine::MeshRenderer>(b.Build(), ArtMaterials::Glow(Palette::WithAlpha(Palette::Magic, 0.95f)));
      disc->AddComponent<SpinFx>()->degreesPerSecond = 360;
      GlowBall(root, "Core", 0.35f, Color::Hex(0xF4DDFF), false);
      Trail(root, Palette::Magic, 0.5f, 0.3f, ArtTextures::Sparkle(), true);
      break;
    }
    case ProjectileKind::ToonBullet: {
      GameObject* orb = Child(root, "Orb");
      orb->transform().SetLocalScale(Vec3::One() * 0.6f);
      MeshBuilder b;
      b.Add(Prim::Sphere, {}, Vec3::One(), Color::Hex(0x6FE0FF));
      // The highlight's centre is about 0.40 from the middle and its radius is 0.15, so it reaches
      // 0.55 and bulges just out of the orb's 0.5 surface. Moved much further in, it would vanish
      // inside.
      b.Add(Prim::Sphere, {-0.18f, 0.2f, -0.3f}, Vec3::One() * 0.3f, Color::White());
      orb->AddComponent<engine::MeshRenderer>(b.Build(), ArtMaterials::VertexUnlit());
      GlowBall(root, "Halo", 0.95f, Palette::WithAlpha(Color::Hex(0x6FE0FF), 0.35f), true);
      Trail(root, Color{1, 1, 1, 0.9f}, 0.5f, 0.3f, ArtTextures::Puff(), false);
      break;
    }
    case ProjectileKind::MagicOrb: {
      GlowBall(root, "Core", 0.45f, Color::Hex(0xF0D0FF), false);
      GlowBall(root, "Halo", 1.0f, Palette::WithAlpha(Palette::Magic, 0.5f), true);
      GameObject* motes = Child(root, "Motes");
      // The motes have no motion of their own; turning their parent carries them round.
      motes->AddComponent<SpinFx>()->degreesPerSecond = 400;
      for (int i = 0; i < 3; ++i) {
        GameObject* m = GlowBall(*motes, "Mote", 0.14f, Color::Hex(0xFFE0FF), false);
        float a = i * 120.0f * engine::kDeg2Rad;
        // Places them at 0, 120 and 240 degrees on a circle of radius 0.5, at heights -0.1, 0 and
        // 0.1, so the orbit is not flat.
        m->transform().SetLocalPosition({0.5f * std::cos(a), 0.1f * i - 0.1f, 0.5f * std::sin(a)});
      }
      Trail(root, Palette::Magic, 0.45f, 0.3f, ArtTextures::Sparkle(), true);
      break;
    }
    case ProjectileKind::BeamLazer: {
      // The component goes on the root itself, since the beam follows the root's forward.
      auto* fx = root.AddComponent<LaserBeamFx>();
      fx->followForward = true;
      fx->length = 12;
      fx->width = 0.6f;
      fx->core = Line(root, "Core", Color::Hex(0xFFF0F6), 0.3f);
      fx->halo = Line(root, "Halo", Palette::WithAlpha(Palette::Laser, 0.7f), 0.9f);
      GlowBall(root, "Muzzle", 0.8f, Palette::WithAlpha(Palette::Laser, 0.7f), true);
      break;
    }
  }
  w.EndBuild();
}
