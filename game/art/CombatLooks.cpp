/*
 * Attaches visuals to combat objects that already exist. DecorateProjectile picks a recipe by
 * attack kind and assembles it from the helpers Shape, Halo, Trail and Line, while the other
 * functions dress hits, flights and skills. For lasers, bolts and beams it also adds an effect
 * component and links it to the gameplay component found on the same object, so that component
 * should be attached before decorating.
 */
#include "game/art/CombatLooks.h"

#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BeamLazerFx.h"
#include "game/art/LaserLineFx.h"
#include "game/art/LightningBoltFx.h"
#include "game/art/ParticleLooks.h"
#include "game/combat/AttackKind.h"
#include "game/combat/BeamLazer.h"
#include "game/combat/Electric.h"
#include "game/combat/LightningBolt.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Meshes are made once per shape and shared by every projectile.
template <class Make>
std::shared_ptr<engine::Mesh> Cached(const std::string& key, Make&& make) {
  // The map holds a reference to each mesh for the rest of the program. The key alone identifies
  // the shape, so it must spell out each parameter: change a size without changing its key and the
  // previously cached mesh comes back.
  static std::unordered_map<std::string, std::shared_ptr<engine::Mesh>> meshes;
  auto& m = meshes[key];
  if (!m) m = make();
  return m;
}

std::shared_ptr<engine::Material> Glow(Color c) {
  return std::make_shared<engine::Material>("ProjectileGlow", c, engine::ShadingMode::Additive);
}

void Shape(GameObject& root, std::shared_ptr<engine::Mesh> mesh, Color c, Vec3 localPos = {}, Vec3 euler = {}) {
  GameObject* part = root.world().CreateObject("Look", &root.transform());
  part->transform().SetLocalPosition(localPos);
  part->transform().SetLocalEulerAngles(euler);
  part->AddComponent<engine::MeshRenderer>(std::move(mesh),
                                           std::make_shared<engine::Material>("Projectile", c, engine::ShadingMode::Unlit));
}

void Halo(GameObject& root, Color c, float radius) {
  GameObject* part = root.world().CreateObject("Halo", &root.transform());
  // The radius is part of the key with six decimals, as in "Halo0.320000", so each halo size gets
  // its own mesh. The caller's alpha is replaced by 0.55 to keep the core visible through the
  // shell.
  part->AddComponent<engine::MeshRenderer>(Cached("Halo" + std::to_string(radius), [&] { return engine::Mesh::Sphere(radius, 12, 8); }), Glow(Color{c.r, c.g, c.b, 0.55f}));
}

void Trail(GameObject& root, Color c, float size) {
  GameObject* part = root.world().CreateObject("Trail", &root.transform());
  TrailLook look;
  look.lifetime = {0.2f, 0.35f};
  // Particles range from 60 to 100 percent of the given size: 0.35 gives 0.21 to 0.35.
  look.size = {size * 0.6f, size};
  look.color = c;
  look.perMetre = 4;
  ParticleLooks::Trail(*part, look);
}

engine::LineRenderer* Line(GameObject& root, Color c, float width) {
  auto* line = root.AddComponent<engine::LineRenderer>();
  line->SetWidth(width);
  line->startColor = c;
  line->endColor = Color{c.r, c.g, c.b, 0.15f};
  line->additive = true;
  // Both points start at the root, so the line has no length until its points are moved apart.
  line->SetPositions({root.transform().Position(), root.transform().Position()});
  return line;
}

}  // namespace

void CombatLooks::DecorateProjectile(GameObject& root, AttackKind kind, Color color) {
  switch (kind) {
    case AttackKind::Melee:
      break;
    case AttackKind::Bullet:
      Shape(root, Cached("Sphere(0.18f,12,8)", [&] { return engine::Mesh::Sphere(0.18f, 12, 8); }), Color::Lerp(color, Color::White(), 0.5f));
      Halo(root, color, 0.32f);
      Trail(root, color, 0.35f);
      break;
    case AttackKind::Laser: {
      auto* fx = root.AddComponent<LaserLineFx>();
      fx->laser = root.GetComponent<Laser>();
      fx->line = Line(root, color, 0.22f);
      Shape(root, Cached("Sphere(0.16f,10,6)", [&] { return engine::Mesh::Sphere(0.16f, 10, 6); }), Color::White());
      Halo(root, color, 0.35f);
      break;
    }
    case AttackKind::Electric: {
      // The line belongs on the "Bolt" child, next to its LightningBolt. Without that child the
      // line is skipped, but the sphere and halo below are still added.
      if (engine::Transform* boltTrans = root.transform().Find("Bolt")) {
        GameObject& boltObj = boltTrans->gameObject();
        auto* line = Line(boltObj, color, 0.14f);
        // Undoes the fade to 0.15 alpha that Line sets, so the bolt is equally bright at both
        // ends.
        line->endColor = color;
        auto* fx = boltObj.AddComponent<LightningBoltFx>();
        fx->bolt = boltObj.GetComponent<LightningBolt>();
        fx->line = line;
      }
      Shape(root, Cached("Sphere(0.2f,10,6)", [&] { return engine::Mesh::Sphere(0.2f, 10, 6); }), Color::Lerp(color, Color::White(), 0.6f));
      Halo(root, color, 0.45f);
      break;
    }
    case AttackKind::Arraw:
      Shape(root, Cached("Box({0.07f,0.07f,1.1f})", [&] { return engine::Mesh::Box({0.07f, 0.07f, 1.1f}); }), Color::Hex(0x8A5A34));
      // The quarter turn about X lays the cone's Y axis along Z, in line with the shaft, and the
      // offset of 0.6 puts it at the front end, just past half the shaft's length of 1.1.
      Shape(root, Cached("Cone(0.12f,0.3f,8)", [&] { return engine::Mesh::Cone(0.12f, 0.3f, 8); }), color, {0, 0, 0.6f}, {90, 0, 0});
      Trail(root, Color{1, 1, 1, 0.6f}, 0.15f);
      break;
    case AttackKind::MagicCircle:
      Shape(root, Cached("Torus(0.45f,0.06f,24,6)", [&] { return engine::Mesh::Torus(0.45f, 0.06f, 24, 6); }), color, {}, {90, 0, 0});
      Halo(root, color, 0.4f);
      Trail(root, color, 0.4f);
      break;
    case AttackKind::ArrawTest:
      Shape(root, Cached("Sphere(0.28f,12,8)", [&] { return engine::Mesh::Sphere(0.28f, 12, 8); }), color);
      Trail(root, color, 0.3f);
      break;
    case AttackKind::ToonBullet:
      Shape(root, Cached("Sphere(0.3f,12,8)", [&] { return engine::Mesh::Sphere(0.3f, 12, 8); }), Color::Lerp(color, Color::White(), 0.3f));
      Halo(root, color, 0.5f);
      break;
    case AttackKind::BeamLazer: {
      auto* fx = root.AddComponent<BeamLazerFx>();
      fx->beam = root.GetComponent<BeamLazer>();
      fx->line = Line(root, color, 0.35f);
      // Takes the full width from the line itself, so the fade starts from the 0.35 passed above
      // even if that number changes.
      fx->width = fx->line->startWidth;
      break;
    }
  }
}

void CombatLooks::DecorateHit(GameObject& root, Color color) {
  BurstLook look;
  look.lifetime = {0.25f, 0.45f};
  look.speed = {3, 7};
  look.size = {0.25f, 0.5f};
  look.color = color;
  look.color2 = Color::White();
  look.gravity = 0.6f;
  look.burst = {0, {10, 14}, 1, 0.01f};
  ParticleLooks::Burst(root, look);
}

void CombatLooks::DecorateFlight(GameObject& root, Color color) { Trail(root, color, 0.5f); }

void CombatLooks::DecorateSkill(GameObject& root, Color core) {
  GameObject* look = root.world().CreateObject("Rock", &root.transform());
  look->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(1.0f, 14, 10),
                                           std::make_shared<engine::Material>("Meteor", core));
}

void CombatLooks::DecorateSkillTrail(GameObject& root, Color glow) {
  GameObject* trail = root.world().CreateObject("FireTrail", &root.transform());
  TrailLook look;
  look.lifetime = {0.3f, 0.6f};
  look.speed = {0.2f, 1.0f};
  look.size = {0.5f, 0.9f};
  look.color = glow;
  look.color2 = Color::Hex(0xFFE066);
  // At 60 particles per second living at most 0.6 seconds, about 36 are alive at once, well below
  // this cap.
  look.maxParticles = 120;
  look.perSecond = 60;
  look.radius = 0.3f;
  ParticleLooks::Trail(*trail, look);
}
