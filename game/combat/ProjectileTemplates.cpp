#include "game/combat/ProjectileTemplates.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Arraw.h"
#include "game/combat/ArrawTest.h"
#include "game/combat/BeamLazer.h"
#include "game/combat/Bullet.h"
#include "game/combat/DestroyAfter.h"
#include "game/combat/Electric.h"
#include "game/combat/LightningBolt.h"
#include "game/combat/MagicCircle.h"
#include "game/combat/ToonBullet.h"
#include "game/core/GameServices.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Meshes are made once per shape and shared by every projectile.
template <class Make>
std::shared_ptr<engine::Mesh> Cached(const std::string& key, Make&& make) {
  static std::unordered_map<std::string, std::shared_ptr<engine::Mesh>> meshes;
  auto& m = meshes[key];
  if (!m) m = make();
  return m;
}

std::shared_ptr<engine::Material> Glow(Color c) {
  return std::make_shared<engine::Material>("ProjectileGlow", c, engine::ShadingMode::Additive);
}

// Looks are built only where the world's looks are shown (rendered backends): a headless battle flies
// bodies only.
bool Shown(const GameObject& root) { return GameServices::Of(root.world()).looks().Shown(); }

void Shape(GameObject& root, std::shared_ptr<engine::Mesh> mesh, Color c, Vec3 localPos = {}, Vec3 euler = {}) {
  if (!Shown(root)) return;
  GameObject* part = root.world().CreateObject("Look", &root.transform());
  part->transform().SetLocalPosition(localPos);
  part->transform().SetLocalEulerAngles(euler);
  part->AddComponent<engine::MeshRenderer>(std::move(mesh),
                                           std::make_shared<engine::Material>("Projectile", c, engine::ShadingMode::Unlit));
}

void Halo(GameObject& root, Color c, float radius) {
  if (!Shown(root)) return;
  GameObject* part = root.world().CreateObject("Halo", &root.transform());
  part->AddComponent<engine::MeshRenderer>(Cached("Halo" + std::to_string(radius), [&] { return engine::Mesh::Sphere(radius, 12, 8); }), Glow(Color{c.r, c.g, c.b, 0.55f}));
}

engine::ParticleSystem* Trail(GameObject& root, Color c, float size) {
  if (!Shown(root)) return nullptr;
  GameObject* part = root.world().CreateObject("Trail", &root.transform());
  auto* ps = part->AddComponent<engine::ParticleSystem>();
  ps->main.loop = true;
  ps->main.startLifetime = {0.2f, 0.35f};
  ps->main.startSpeed = 0;
  ps->main.startSize = {size * 0.6f, size};
  ps->main.startColor = c;
  ps->main.simulationSpace = engine::SimulationSpace::World;
  ps->main.maxParticles = 40;
  ps->emission.rateOverTime = 0;
  ps->emission.rateOverDistance = 4;
  ps->shape.shape = engine::ParticleShape::Sphere;
  ps->shape.radius = 0.05f;
  ps->overLifetime.enabled = true;
  ps->overLifetime.size = engine::Curve::Linear(1, 0.1f);
  ps->overLifetime.color = engine::Gradient::Fade(c);
  ps->render.additive = true;
  return ps;
}

engine::LineRenderer* Line(GameObject& root, Color c, float width) {
  if (!Shown(root)) return nullptr;
  auto* line = root.AddComponent<engine::LineRenderer>();
  line->SetWidth(width);
  line->startColor = c;
  line->endColor = Color{c.r, c.g, c.b, 0.15f};
  line->additive = true;
  line->SetPositions({root.transform().Position(), root.transform().Position()});
  return line;
}

// Trigger sphere on a kinematic body: moved by code, reports trigger contacts with the units.
void Body(GameObject& root, float radius, bool dynamic) {
  auto* rb = root.AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetIsKinematic(!dynamic);
  if (dynamic) {
    rb->SetMass(ProjectileTemplates::kToonBulletMass);
    rb->SetFreezeRotation(true);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  }
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(true);
}

}  // namespace

engine::Template ProjectileTemplates::Projectile(AttackKind kind, const std::string& name, Color color,
                                                 const engine::Template& hit) {
  return engine::Template(name, [kind, name, color, hit](GameObject& root) {
    root.SetLayer(kProjectileLayer);
    switch (kind) {
      case AttackKind::Melee:
        break;
      case AttackKind::Bullet: {
        Body(root, 0.3f, false);
        auto* b = root.AddComponent<Bullet>();
        b->speed = 32;
        b->hitParticle = hit;
        Shape(root, Cached("Sphere(0.18f,12,8)", [&] { return engine::Mesh::Sphere(0.18f, 12, 8); }), Color::Lerp(color, Color::White(), 0.5f));
        Halo(root, color, 0.32f);
        Trail(root, color, 0.35f);
        break;
      }
      case AttackKind::Laser: {
        Body(root, 0.3f, false);
        auto* l = root.AddComponent<Laser>();
        l->speed = 40;
        l->hitParticle = hit;
        l->lineRenderer = Line(root, color, 0.22f);
        Shape(root, Cached("Sphere(0.16f,10,6)", [&] { return engine::Mesh::Sphere(0.16f, 10, 6); }), Color::White());
        Halo(root, color, 0.35f);
        break;
      }
      case AttackKind::Electric: {
        Body(root, 0.35f, false);
        auto* e = root.AddComponent<Electric>();
        e->speed = 26;
        e->hitParticle = hit;
        GameObject* boltObj = root.world().CreateObject("Bolt", &root.transform());
        auto* line = Line(*boltObj, color, 0.14f);
        if (line) line->endColor = color;
        auto* bolt = boltObj->AddComponent<LightningBolt>();
        bolt->line = line;
        e->lightningBoltScript = bolt;
        Shape(root, Cached("Sphere(0.2f,10,6)", [&] { return engine::Mesh::Sphere(0.2f, 10, 6); }), Color::Lerp(color, Color::White(), 0.6f));
        Halo(root, color, 0.45f);
        break;
      }
      case AttackKind::Arraw:
      case AttackKind::MagicCircle: {
        Body(root, 0.3f, false);
        Arraw* a = kind == AttackKind::Arraw ? root.AddComponent<Arraw>() : root.AddComponent<MagicCircle>();
        a->speed = kind == AttackKind::Arraw ? 24 : 18;
        a->hitParticle = hit;
        if (kind == AttackKind::Arraw) {
          Shape(root, Cached("Box({0.07f,0.07f,1.1f})", [&] { return engine::Mesh::Box({0.07f, 0.07f, 1.1f}); }), Color::Hex(0x8A5A34));
          Shape(root, Cached("Cone(0.12f,0.3f,8)", [&] { return engine::Mesh::Cone(0.12f, 0.3f, 8); }), color, {0, 0, 0.6f}, {90, 0, 0});
          Trail(root, Color{1, 1, 1, 0.6f}, 0.15f);
        } else {
          Shape(root, Cached("Torus(0.45f,0.06f,24,6)", [&] { return engine::Mesh::Torus(0.45f, 0.06f, 24, 6); }), color, {}, {90, 0, 0});
          Halo(root, color, 0.4f);
          Trail(root, color, 0.4f);
        }
        break;
      }
      case AttackKind::ArrawTest: {
        Body(root, 0.35f, false);
        auto* a = root.AddComponent<ArrawTest>();
        a->speed = 20;
        a->hitParticle = hit;
        Shape(root, Cached("Sphere(0.28f,12,8)", [&] { return engine::Mesh::Sphere(0.28f, 12, 8); }), color);
        Trail(root, color, 0.3f);
        break;
      }
      case AttackKind::ToonBullet: {
        Body(root, 0.35f, true);
        auto* t = root.AddComponent<ToonBullet>();
        t->speed = kToonBulletSpeed * kToonBulletMass / 0.02f;  // one push in the default force mode
        t->impactParticle = hit;
        t->projectileParticle = engine::Template(name + "_Flight", [color](GameObject& fx) { Trail(fx, color, 0.5f); });
        Shape(root, Cached("Sphere(0.3f,12,8)", [&] { return engine::Mesh::Sphere(0.3f, 12, 8); }), Color::Lerp(color, Color::White(), 0.3f));
        Halo(root, color, 0.5f);
        break;
      }
      case AttackKind::BeamLazer: {
        auto* beam = root.AddComponent<BeamLazer>();
        beam->line = Line(root, color, 0.35f);
        beam->hitEffect = hit;
        break;
      }
    }
    GameServices::Of(root.world()).looks().DecorateProjectile(root, kind, name, color);
  });
}

engine::Template ProjectileTemplates::HitEffect(const std::string& name, Color color, bool pooled) {
  return engine::Template(name, [name, color, pooled](GameObject& root) {
    if (!pooled) root.AddComponent<DestroyAfter>()->lifeTime = 1.0f;
    if (!Shown(root)) return;
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.4f;
    ps->main.startLifetime = {0.25f, 0.45f};
    ps->main.startSpeed = {3, 7};
    ps->main.startSize = {0.25f, 0.5f};
    ps->main.startColor = color;
    ps->main.startColor2 = Color::White();
    ps->main.randomColorBetween = true;
    ps->main.gravityModifier = 0.6f;
    ps->main.simulationSpace = engine::SimulationSpace::World;
    ps->main.maxParticles = 24;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, {10, 14}, 1, 0.01f}};
    ps->shape.shape = engine::ParticleShape::Sphere;
    ps->shape.radius = 0.2f;
    ps->overLifetime.enabled = true;
    ps->overLifetime.size = engine::Curve::Linear(1, 0);
    ps->render.additive = true;
    GameServices::Of(root.world()).looks().DecorateHit(root, name, color);
  });
}
