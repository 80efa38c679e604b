#include "game/combat/SkillTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Meteorite.h"
#include "game/combat/ProjectileTemplates.h"

namespace {

using engine::Color;

engine::Template FireTrail(const std::string& name, Color c) {
  return engine::Template(name, [c](engine::GameObject& root) {
    engine::GameObject* trail = root.world().CreateObject("FireTrail", &root.transform());
    auto* ps = trail->AddComponent<engine::ParticleSystem>();
    ps->main.startLifetime = {0.3f, 0.6f};
    ps->main.startSpeed = {0.2f, 1.0f};
    ps->main.startSize = {0.5f, 0.9f};
    ps->main.startColor = c;
    ps->main.startColor2 = Color::Hex(0xFFE066);
    ps->main.randomColorBetween = true;
    ps->main.simulationSpace = engine::SimulationSpace::World;
    ps->main.maxParticles = 120;
    ps->emission.rateOverTime = 60;
    ps->shape.shape = engine::ParticleShape::Sphere;
    ps->shape.radius = 0.3f;
    ps->overLifetime.enabled = true;
    ps->overLifetime.size = engine::Curve::Linear(1, 0.1f);
    ps->overLifetime.color = engine::Gradient::Fade(c);
    ps->render.additive = true;
  });
}

engine::Template Ball(const std::string& name, Color core, Color glow) {
  return engine::Template(name, [name, core, glow](engine::GameObject& root) {
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(1);
    rb->SetUseGravity(true);
    rb->SetFreezeRotation(true);
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetIsTrigger(true);
    root.SetLayer(ProjectileTemplates::kProjectileLayer);
    engine::GameObject* look = root.world().CreateObject("Rock", &root.transform());
    look->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(1.0f, 14, 10),
                                             std::make_shared<engine::Material>("Meteor", core));
    auto* m = root.AddComponent<Meteorite>();
    m->projectileParticle = FireTrail(name + "_Flight", glow);
    m->impactParticle = ProjectileTemplates::HitEffect(name + "_Impact", glow, true);
  });
}

}  // namespace

engine::Template SkillTemplates::Meteor() { return Ball("Meteor", Color::Hex(0x6B4226), Color::Hex(0xFF7A1A)); }
engine::Template SkillTemplates::ElectricBall() {
  return Ball("ElectricBall", Color::Hex(0xBFEFFF), Color::Hex(0x7FD8FF));
}
