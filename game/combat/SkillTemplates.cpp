/*
 * Builds the two skill projectiles from one recipe, Ball. They differ in name and colours alone:
 * both carry a Meteorite component, so the electric ball behaves on impact as the meteor does.
 */
#include "game/combat/SkillTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Meteorite.h"
#include "game/combat/ProjectileTemplates.h"
#include "game/core/GameServices.h"

namespace {

using engine::Color;

engine::Template Ball(const std::string& name, Color core, Color glow) {
  return engine::Template(name, [name, core, glow](engine::GameObject& root) {
    // The body stays dynamic, so gravity and the launching push from SkillManager can move it.
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(1);
    rb->SetUseGravity(true);
    rb->SetFreezeRotation(true);
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    // As a trigger the sphere does not shove units aside.
    sphere->SetIsTrigger(true);
    root.SetLayer(ProjectileTemplates::kProjectileLayer);
    GameServices::Of(root.world()).looks().DecorateSkill(root, name, core, glow);
    auto* m = root.AddComponent<Meteorite>();
    m->projectileParticle = engine::Template(name + "_Flight", [glow](engine::GameObject& trail) {
      GameServices::Of(trail.world()).looks().DecorateSkillTrail(trail, glow);
    });
    // Passing true leaves out the self-destroying component, so the burst does not remove itself
    // after 1 s. For the meteor the template is named "Meteor_Impact".
    m->impactParticle = ProjectileTemplates::HitEffect(name + "_Impact", glow, true);
  });
}

}  // namespace

engine::Template SkillTemplates::Meteor() { return Ball("Meteor", Color::Hex(0x6B4226), Color::Hex(0xFF7A1A)); }
engine::Template SkillTemplates::ElectricBall() {
  return Ball("ElectricBall", Color::Hex(0xBFEFFF), Color::Hex(0x7FD8FF));
}
