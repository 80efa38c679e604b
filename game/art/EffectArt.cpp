/*
 * Puts together the game's short effects from particle bursts, glowing meshes and small animating
 * components. Build switches on the kind, hangs child objects under the given root and tunes what
 * the Burst helper returns. Finish then adds the timer that ends the effect, using the seconds
 * from Duration. Make wraps the same Build call in a template, so an effect built directly and one
 * made from a template come out alike. The times in Duration and the particle lives in Build are
 * separate numbers that have to be kept in step by hand.
 */
#include "game/art/EffectArt.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtTextures.h"
#include "game/art/BoardArt.h"
#include "game/art/EffectLifetime.h"
#include "game/art/FloatingTextFx.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeteorFx.h"
#include "game/art/ParticleLooks.h"
#include "game/art/Palette.h"
#include "game/art/SpinFx.h"

using engine::Color;
using engine::Curve;
using engine::GameObject;
using engine::Gradient;
using engine::ParticleShape;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

// The material is white in both modes, so a burst's tint comes from its particle colour. A null
// texture is accepted and leaves the material without one, as for Bits and Debris.
std::shared_ptr<engine::Material> Sprite(std::shared_ptr<engine::Texture> tex, bool additive) {
  auto m = additive ? ArtMaterials::Glow(Color::White()) : ArtMaterials::SeeThrough(Color::White());
  m->texture = std::move(tex);
  return m;
}

// A one-shot burst on its own child object.
ParticleSystem* Burst(GameObject& parent, const char* name, int count, float life, engine::MinMax speed,
                      engine::MinMax size, Color c, std::shared_ptr<engine::Texture> tex, bool additive) {
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  BurstLook look;
  look.duration = life;
  // Particles live between 60 and 100 percent of `life`, so they don't all vanish in the same
  // frame. With a life of 1.2 the shortest lasts 0.72 seconds.
  look.lifetime = {life * 0.6f, life};
  look.speed = speed;
  look.size = size;
  look.color = c;
  look.maxParticles = count * 2;
  look.burst.count = static_cast<float>(count);
  // Shrinking and fading are only the defaults. Callers replace the curves through the returned
  // pointer, after this has set them.
  look.sizeOverLife = Curve::Linear(1, 0.2f);
  look.fade = true;
  look.material = Sprite(std::move(tex), additive);
  look.additive = additive;
  return ParticleLooks::Burst(*go, look);
}

// Adds no animation and no timer of its own: the mesh shows unchanged until the whole effect ends.
GameObject* FlatGlow(GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, Color c) {
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->AddComponent<engine::MeshRenderer>(std::move(mesh), ArtMaterials::Glow(c));
  return go;
}

// A corner radius of 0.999 on a square 2 wide is almost half the width, so the corners meet and
// the shape reads as a circle. The mesh is made once and shared.
std::shared_ptr<engine::Mesh> Disc() {
  static std::shared_ptr<engine::Mesh> m = BoardArt::RoundedSquare(2.0f, 0.999f);
  return m;
}

// Built once and shared by each magic circle. It is white, with the purple coming from the
// material.
std::shared_ptr<engine::Mesh> RuneCircle() {
  static std::shared_ptr<engine::Mesh> m = [] {
    MeshBuilder b;
    b.Add(Prim::Torus, {}, {2.0f, 0.1f, 2.0f}, Color::White());
    b.Add(Prim::Torus, {}, {1.55f, 0.08f, 1.55f}, Color::White());
    for (int i = 0; i < 6; ++i) {
      float a = i * 60.0f;
      b.Add(Prim::Box, {}, {1.5f, 0.01f, 0.05f}, Color{1, 1, 1, 0.8f}, {0, a, 0});
      // Box takes degrees but cos and sin need radians. For i = 1 the angle is 60, which puts the
      // small square at about (0.44, 0, 0.76). The 0.88 radius lies between the two rings, at
      // about 1.0 and 0.78, and the extra 45 degrees turns the square on its corner.
      float r = a * engine::kDeg2Rad;
      b.Add(Prim::Box, Vec3{std::cos(r), 0, std::sin(r)} * 0.88f, {0.16f, 0.01f, 0.16f}, Color::White(), {0, a + 45, 0});
    }
    return b.Build();
  }();
  return m;
}

// A duration of zero or less means no timer, so such an effect would stay until someone else
// removes it. EffectLifetime copies `seconds` into its clock in OnEnable, which is why the fields
// are filled in here, before Build reaches EndBuild.
void Finish(GameObject& go, EffectKind kind, bool pooled) {
  float d = EffectArt::Duration(kind);
  if (d <= 0) return;
  auto* life = go.AddComponent<EffectLifetime>();
  life->seconds = d;
  life->deactivate = pooled;
}

}  // namespace

// These strings name the templates and don't always match the enumerators: HealAura gives HealVfx
// and FloatingText gives MoneyTxt. Don't derive one from the other. The final return is reached
// only by a value outside the enum.
const char* EffectArt::Name(EffectKind k) {
  switch (k) {
    case EffectKind::MergeBurst: return "MergeBurst";
    case EffectKind::Smoke: return "Smoke";
    case EffectKind::HitSparks: return "HitSparks";
    case EffectKind::MuzzleFlash: return "MuzzleFlash";
    case EffectKind::Explosion: return "Explosion";
    case EffectKind::Meteor: return "Meteor";
    case EffectKind::HealAura: return "HealVfx";
    case EffectKind::CoinBurst: return "CoinBurst";
    case EffectKind::DeathPoof: return "DeathPoof";
    case EffectKind::MagicCircle: return "MagicCircleFx";
    case EffectKind::FloatingText: return "MoneyTxt";
  }
  return "Effect";
}

// Changing a burst's life or delay in Build may need a change here too, or the timer cuts the
// particles off. FloatingText's 0.9 equals the default FloatingTextFx::lifetime, so the text is
// removed just as its fade reaches zero.
float EffectArt::Duration(EffectKind k) {
  switch (k) {
    case EffectKind::MergeBurst: return 1.4f;
    case EffectKind::Smoke: return 1.2f;
    case EffectKind::HitSparks: return 0.5f;
    case EffectKind::MuzzleFlash: return 0.25f;
    case EffectKind::Explosion: return 1.3f;
    case EffectKind::Meteor: return 2.0f;
    case EffectKind::HealAura: return 1.4f;
    case EffectKind::CoinBurst: return 1.3f;
    case EffectKind::DeathPoof: return 1.0f;
    case EffectKind::MagicCircle: return 1.6f;
    case EffectKind::FloatingText: return 0.9f;
  }
  return 1;
}

engine::Template EffectArt::Make(EffectKind kind, bool pooled) {
  // Captures by value, so the template doesn't depend on this call's arguments still being alive
  // when it builds a root.
  return engine::Template(Name(kind), [kind, pooled](GameObject& root) { Build(root, kind, pooled); });
}

void EffectArt::Build(GameObject& go, EffectKind kind, bool pooled) {
  engine::World& w = go.world();
  // Stays open until EndBuild at the bottom. Cases must leave with break, since a return would
  // skip both Finish and EndBuild. The Meteor case calls Build again inside this pair, so the
  // pairs nest.
  w.BeginBuild();
  switch (kind) {
    case EffectKind::MergeBurst: {
      // Flash, a ring of sparkles shooting out flat, and stars popping up.
      auto* flash = Burst(go, "Flash", 1, 0.35f, 0, {3.0f, 3.0f}, Color::Hex(0xFFF8D0), ArtTextures::Glow(), true);
      // Scales the start size of 3: the flash begins at 1.2, reaches 3.6 at 30 percent of its life
      // and ends at 4.8 while fading.
      flash->overLifetime.size = Curve{{{0, 0.4f}, {0.3f, 1.2f}, {1, 1.6f}}};
      auto* ring = Burst(go, "Ring", 36, 0.6f, {5, 7}, {0.4f, 0.7f}, Palette::Gold, ArtTextures::Sparkle(), false);
      ring->shape.shape = ParticleShape::Circle;
      ring->shape.radius = 0.3f;
      // Starting on the rim rather than inside the circle keeps the sparkles together as a ring.
      // The drag then slows them after a fast start.
      ring->shape.emitFromShell = true;
      ring->main.drag = 3;
      auto* stars = Burst(go, "Stars", 7, 1.2f, {3, 5}, {0.5f, 0.8f}, Palette::Gold, ArtTextures::Star(), false);
      stars->shape.shape = ParticleShape::Cone;
      stars->shape.angle = 35;
      // Tips the cone by a quarter turn so the stars shoot up instead of forward; gravity then
      // bends their path back down.
      stars->shape.rotation = {-90, 0, 0};
      stars->main.gravityModifier = 0.6f;
      stars->main.angularVelocity = {-180, 180};
      stars->overLifetime.size = Curve{{{0, 0.3f}, {0.15f, 1.1f}, {0.8f, 1}, {1, 0}}};
      stars->overLifetime.color = Gradient{{{0, Palette::Gold}, {0.8f, Palette::Gold}, {1, Palette::WithAlpha(Palette::Gold, 0)}}};
      auto* wave = Burst(go, "Wave", 1, 0.5f, 0, {1.0f, 1.0f}, Color::Hex(0xFFF0A0), ArtTextures::Ring(), true);
      // A single ring sprite with no speed: the shock wave is just its growth from 0.5 to 4 units.
      wave->overLifetime.size = Curve{{{0, 0.5f}, {1, 4.0f}}};
      break;
    }
    case EffectKind::Smoke: {
      auto* ps = Burst(go, "Puff", 10, 1.1f, {0.6f, 1.6f}, {0.9f, 1.5f}, Palette::Smoke, ArtTextures::Puff(), false);
      ps->main.drag = 2;
      // Negative gravity makes the smoke drift upwards.
      ps->main.gravityModifier = -0.05f;
      ps->main.startRotation = {0, 360};
      ps->overLifetime.size = Curve{{{0, 0.5f}, {0.4f, 1.1f}, {1, 1.4f}}};
      ps->overLifetime.color = Gradient{{{0, Palette::WithAlpha(Palette::Smoke, 0.9f)}, {1, Palette::WithAlpha(Palette::Smoke, 0)}}};
      break;
    }
    case EffectKind::HitSparks: {
      auto* s = Burst(go, "Sparks", 14, 0.35f, {6, 10}, {0.3f, 0.5f}, Color::Hex(0xFFB020), ArtTextures::Sparkle(), false);
      s->main.drag = 4;
      Burst(go, "Flash", 1, 0.18f, 0, {1.6f, 1.6f}, Color::White(), ArtTextures::Glow(), true);
      auto* st = Burst(go, "Stars", 3, 0.45f, {2, 3}, {0.4f, 0.55f}, Color::Hex(0xFFE04A), ArtTextures::Star(), false);
      st->main.angularVelocity = {-360, 360};
      break;
    }
    case EffectKind::MuzzleFlash: {
      auto* f = Burst(go, "Flash", 1, 0.12f, 0, {1.1f, 1.3f}, Color::Hex(0xFFF0A0), ArtTextures::Sparkle(), true);
      // A random turn of up to 90 degrees keeps repeated shots from looking the same.
      f->main.startRotation = {0, 90};
      Burst(go, "Glow", 1, 0.2f, 0, {1.6f, 1.6f}, Palette::Fire, ArtTextures::Glow(), true);
      auto* s = Burst(go, "Bits", 6, 0.2f, {3, 6}, {0.12f, 0.2f}, Palette::Spark, nullptr, true);
      // Not tipped upwards like the cones of the stars and coins, so the bits follow the way the
      // root is facing.
      s->shape.shape = ParticleShape::Cone;
      s->shape.angle = 20;
      break;
    }
    case EffectKind::Explosion: {
      Burst(go, "Flash", 1, 0.3f, 0, {6, 6}, Palette::FireCore, ArtTextures::Glow(), true);
      auto* fire = Burst(go, "Fire", 18, 0.7f, {3, 7}, {1.0f, 1.8f}, Palette::Fire, ArtTextures::Puff(), false);
      fire->shape.shape = ParticleShape::Hemisphere;
      fire->main.drag = 3;
      // Replaces the default fade: the fire cools from its core colour to a dark red with zero
      // alpha.
      fire->overLifetime.color = Gradient{{{0, Palette::FireCore}, {0.4f, Palette::Fire}, {1, Color{0.4f, 0.1f, 0.05f, 0}}}};
      auto* smoke = Burst(go, "Smoke", 10, 1.2f, {1.5f, 3}, {1.5f, 2.4f}, Color::Hex(0x5A5058), ArtTextures::Puff(), false);
      smoke->shape.shape = ParticleShape::Hemisphere;
      smoke->main.gravityModifier = -0.08f;
      // The smoke starts after the flash. Its 0.1 delay plus a life of up to 1.2 comes to 1.3
      // seconds, exactly Duration for an explosion, so there is no slack for a longer one.
      smoke->main.startDelay = 0.1f;
      smoke->overLifetime.color = Gradient{{{0, Color{0.35f, 0.3f, 0.32f, 0.8f}}, {1, Color{0.35f, 0.3f, 0.32f, 0}}}};
      auto* debris = Burst(go, "Debris", 12, 0.9f, {6, 10}, {0.25f, 0.4f}, Color::Hex(0xFF8A20), nullptr, false);
      debris->shape.shape = ParticleShape::Hemisphere;
      debris->main.gravityModifier = 1.4f;
      GameObject* ring = FlatGlow(go, "Shock", Disc(), Palette::WithAlpha(Palette::Fire, 0.5f));
      // Lifted slightly so the disc doesn't flicker against ground at the root's height.
      ring->transform().SetLocalPosition({0, 0.05f, 0});
      break;
    }
    case EffectKind::Meteor: {
      auto* m = go.AddComponent<MeteorFx>();
      GameObject* ball = w.CreateObject("Fireball", &go.transform());
      MeshBuilder b;
      b.Add(Prim::LowSphere, {}, Vec3::One() * 1.6f, Color::Hex(0x5A3028));
      // Flatten gives each triangle its own normal, so the rock looks faceted. The temporary mesh
      // from b.Build() lives until the end of this statement, long enough to be read.
      ball->AddComponent<engine::MeshRenderer>(MeshBuilder::Flatten(*b.Build()), ArtMaterials::Emissive(Color::Hex(0xFF8A3A), 0.6f));
      auto* tail = ball->AddComponent<ParticleSystem>();
      tail->main.startLifetime = {0.3f, 0.5f};
      tail->main.startSpeed = {0.5f, 1.5f};
      tail->main.startSize = {1.4f, 2.2f};
      tail->main.startColor = Palette::Fire;
      // Particles stay where they were born while the ball moves on, which is what draws out the
      // tail. In local space they would travel along with the ball.
      tail->main.simulationSpace = engine::SimulationSpace::World;
      tail->main.maxParticles = 80;
      // At 90 a second and at most 0.5 seconds of life, about 45 particles are alive at once, well
      // below the limit of 80.
      tail->emission.rateOverTime = 90;
      tail->shape.shape = ParticleShape::Sphere;
      tail->shape.radius = 0.6f;
      tail->overLifetime.enabled = true;
      tail->overLifetime.size = Curve{{{0, 1}, {1, 0.2f}}};
      tail->overLifetime.color = Gradient{{{0, Palette::FireCore}, {0.5f, Palette::Fire}, {1, Color{0.5f, 0.1f, 0.05f, 0}}}};
      tail->render.material = Sprite(ArtTextures::Puff(), false);
      tail->render.additive = false;
      GameObject* blast = w.CreateObject("Blast", &go.transform());
      // Built as pooled so that the blast can only switch itself off. If it destroyed itself, the
      // pointer stored in MeteorFx below would be left dangling.
      Build(*blast, EffectKind::Explosion, true);
      if (auto* l = blast->GetComponent<EffectLifetime>()) l->seconds = 10;  // the meteor's lifetime ends it
      m->ball = &ball->transform();
      m->blast = blast;
      break;
    }
    case EffectKind::HealAura: {
      auto* crosses = Burst(go, "Crosses", 8, 1.2f, {1.2f, 2.2f}, {0.45f, 0.7f}, Palette::Heal, ArtTextures::Cross(), false);
      crosses->shape.shape = ParticleShape::Circle;
      crosses->shape.radius = 1.1f;
      crosses->main.drag = 1;
      crosses->main.gravityModifier = -0.15f;
      // Replaces the single burst of 8 with two of 4, the second 0.3 seconds later, so the crosses
      // rise in two waves. The total still matches the count passed to Burst.
      crosses->emission.bursts = {{0, 4.0f}, {0.3f, 4.0f}};
      crosses->overLifetime.size = Curve{{{0, 0.2f}, {0.2f, 1}, {1, 0.8f}}};
      auto* glow = Burst(go, "Glow", 12, 1.0f, {1, 2}, {0.25f, 0.4f}, Color::Hex(0xB0FFB0), ArtTextures::Sparkle(), true);
      glow->shape.shape = ParticleShape::Circle;
      glow->shape.radius = 1.0f;
      glow->main.gravityModifier = -0.25f;
      GameObject* ring = w.CreateObject("Ring", &go.transform());
      ring->transform().SetLocalPosition({0, 0.06f, 0});
      MeshBuilder rb;
      rb.Add(Prim::Torus, {}, {2.6f, 0.15f, 2.6f}, Color::White());
      ring->AddComponent<engine::MeshRenderer>(rb.Build(), ArtMaterials::SeeThrough(Palette::WithAlpha(Color::Hex(0x3CE060), 0.85f)));
      ring->AddComponent<SpinFx>()->degreesPerSecond = 120;
      break;
    }
    case EffectKind::CoinBurst: {
      auto* c = Burst(go, "Coins", 10, 1.2f, {4, 7}, {0.55f, 0.75f}, Color::White(), ArtTextures::Coin(), false);
      c->shape.shape = ParticleShape::Cone;
      c->shape.angle = 30;
      c->shape.rotation = {-90, 0, 0};
      c->main.gravityModifier = 1.2f;
      c->main.angularVelocity = {-200, 200};
      c->overLifetime.size = Curve{{{0, 0.4f}, {0.1f, 1}, {1, 0.9f}}};
      // The coins stay solid for 85 percent of their life and fade only at the end, in place of
      // the default fade.
      c->overLifetime.color = Gradient{{{0, Color::White()}, {0.85f, Color::White()}, {1, Color{1, 1, 1, 0}}}};
      Burst(go, "Glint", 6, 0.6f, {2, 4}, {0.3f, 0.5f}, Palette::Spark, ArtTextures::Sparkle(), true);
      break;
    }
    case EffectKind::DeathPoof: {
      auto* p = Burst(go, "Poof", 12, 0.8f, {2, 4}, {1.0f, 1.6f}, Color::White(), ArtTextures::Puff(), false);
      // Strong drag stops the puffs soon after they burst out, leaving a cloud that swells and
      // fades.
      p->main.drag = 4;
      p->shape.shape = ParticleShape::Hemisphere;
      p->overLifetime.size = Curve{{{0, 0.5f}, {0.3f, 1.1f}, {1, 1.3f}}};
      p->overLifetime.color = Gradient{{{0, Color{1, 1, 1, 0.95f}}, {1, Color{1, 1, 1, 0}}}};
      auto* s = Burst(go, "Stars", 5, 0.8f, {2, 4}, {0.35f, 0.5f}, Color::Hex(0xFFE04A), ArtTextures::Star(), false);
      s->main.angularVelocity = {-300, 300};
      break;
    }
    case EffectKind::MagicCircle: {
      GameObject* circle = w.CreateObject("Circle", &go.transform());
      // The circle lies 0.02 above the fill so that the two flat layers don't fight over depth.
      // Both use the same 1.4 scale, which keeps their edges lined up.
      circle->transform().SetLocalPosition({0, 0.06f, 0});
      circle->transform().SetLocalScale(Vec3::One() * 1.4f);
      circle->AddComponent<engine::MeshRenderer>(RuneCircle(), ArtMaterials::SeeThrough(Palette::WithAlpha(Color::Hex(0xA040FF), 0.9f)));
      circle->AddComponent<SpinFx>()->degreesPerSecond = 70;
      GameObject* fill = FlatGlow(go, "Fill", Disc(), Palette::WithAlpha(Palette::Magic, 0.22f));
      fill->transform().SetLocalPosition({0, 0.04f, 0});
      fill->transform().SetLocalScale(Vec3::One() * 1.4f);
      auto* motes = Burst(go, "Motes", 16, 1.2f, {0.5f, 1.5f}, {0.2f, 0.35f}, Palette::Magic, ArtTextures::Sparkle(), true);
      motes->shape.shape = ParticleShape::Circle;
      motes->shape.radius = 1.3f;
      motes->main.gravityModifier = -0.2f;
      break;
    }
    case EffectKind::FloatingText: {
      auto* t = go.AddComponent<engine::WorldText>();
      t->text = "+1";
      t->color = Palette::TextYellow;
      t->outlineColor = Color{0.25f, 0.12f, 0.0f, 0.85f};
      t->bold = true;
      t->anchor = engine::TextAnchor3D::Bottom;
      t->sortingOrder = 5;
      auto* fx = go.AddComponent<FloatingTextFx>();
      // FloatingTextFx animates nothing while this pointer is null. Both components sit on the
      // root, so they go away together.
      fx->text = t;
      break;
    }
  }
  // Runs for the root of each kind, including the nested blast, which therefore already has its
  // own timer when the meteor changes it.
  Finish(go, kind, pooled);
  w.EndBuild();
}
