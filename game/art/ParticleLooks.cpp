/*
 * Adds a particle system to the given object and fills it from a look, returning it so the caller
 * can adjust it further. Trail loops and emits by time or distance; Burst plays once. Replay
 * restarts such effects for reuse.
 */
#include "game/art/ParticleLooks.h"

namespace {
// Without a second colour the random choice is left untouched.
void Colours(engine::ParticleSystem& ps, engine::Color c, const std::optional<engine::Color>& c2) {
  ps.main.startColor = c;
  if (!c2) return;
  ps.main.startColor2 = *c2;
  ps.main.randomColorBetween = true;
}
}  // namespace

engine::ParticleSystem* ParticleLooks::Trail(engine::GameObject& go, const TrailLook& look) {
  auto* ps = go.AddComponent<engine::ParticleSystem>();
  ps->main.loop = true;
  ps->main.startLifetime = look.lifetime;
  ps->main.startSpeed = look.speed;
  ps->main.startSize = look.size;
  Colours(*ps, look.color, look.color2);
  // World space leaves particles where they were born, which is what draws a trail behind a moving
  // object.
  ps->main.simulationSpace = engine::SimulationSpace::World;
  ps->main.maxParticles = look.maxParticles;
  ps->emission.rateOverTime = look.perSecond;
  // Both rates default to 0, so a look has to set at least one of them to leave a trail.
  ps->emission.rateOverDistance = look.perMetre;
  ps->shape.shape = engine::ParticleShape::Sphere;
  ps->shape.radius = look.radius;
  ps->overLifetime.enabled = true;
  ps->overLifetime.size = engine::Curve::Linear(1, 0.1f);
  // Built from the first colour only; the second one affects just the starting colour.
  ps->overLifetime.color = engine::Gradient::Fade(look.color);
  // A null material leaves the system's own in place.
  if (look.material) ps->render.material = look.material;
  ps->render.additive = look.additive;
  return ps;
}

engine::ParticleSystem* ParticleLooks::Burst(engine::GameObject& go, const BurstLook& look) {
  auto* ps = go.AddComponent<engine::ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = look.duration;
  ps->main.startLifetime = look.lifetime;
  ps->main.startSpeed = look.speed;
  ps->main.startSize = look.size;
  Colours(*ps, look.color, look.color2);
  ps->main.gravityModifier = look.gravity;
  ps->main.simulationSpace = engine::SimulationSpace::World;
  ps->main.maxParticles = look.maxParticles;
  // No steady emission, so the burst below is the only source of particles.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {look.burst};
  ps->shape.shape = engine::ParticleShape::Sphere;
  ps->shape.radius = look.radius;
  ps->overLifetime.enabled = true;
  ps->overLifetime.size = look.sizeOverLife;
  if (look.fade) ps->overLifetime.color = engine::Gradient::Fade(look.color);
  if (look.material) ps->render.material = look.material;
  ps->render.additive = look.additive;
  return ps;
}

void ParticleLooks::Replay(engine::GameObject& effect) {
  // A recycled effect may still be mid-play: clear it so it starts over where it now stands.
  for (engine::ParticleSystem* p : effect.GetComponentsInChildren<engine::ParticleSystem>()) {
    p->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
    p->Play(false);
  }
}
