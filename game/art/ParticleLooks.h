#pragma once
// The one set-up of the particle effects the game uses: a trail left behind as an object moves, and a
// one-shot burst. Callers say how each looks; everything they share is set here.
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Material;
}

struct TrailLook {
  engine::MinMax lifetime;
  engine::MinMax speed = 0;
  engine::MinMax size;
  engine::Color color = engine::Color::White();
  std::optional<engine::Color> color2;  // each particle picks a colour between the two
  int maxParticles = 40;
  float perSecond = 0;
  float perMetre = 0;
  float radius = 0.05f;
  std::shared_ptr<engine::Material> material;  // none: the plain round sprite
  bool additive = true;
};

struct BurstLook {
  float duration = 0.4f;
  engine::MinMax lifetime;
  engine::MinMax speed;
  engine::MinMax size;
  engine::Color color = engine::Color::White();
  std::optional<engine::Color> color2;
  float gravity = 0;
  int maxParticles = 24;
  engine::ParticleSystem::Burst burst;
  float radius = 0.2f;
  engine::Curve sizeOverLife = engine::Curve::Linear(1, 0);
  bool fade = false;  // the colour fades out over each particle's life
  std::shared_ptr<engine::Material> material;
  bool additive = true;
};

class ParticleLooks {
 public:
  static engine::ParticleSystem* Trail(engine::GameObject& go, const TrailLook& look);
  static engine::ParticleSystem* Burst(engine::GameObject& go, const BurstLook& look);
  // Starts every particle system of an effect and its children over, cleared.
  static void Replay(engine::GameObject& effect);
};
