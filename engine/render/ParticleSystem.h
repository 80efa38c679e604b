#pragma once
// Camera-facing particles: bursts and a steady rate, lifetimes, start ranges, size and colour over
// life, gravity, sphere/cone/box shapes. Play, Stop and IsAlive reach nested systems in the children.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

struct MinMax {
  float min = 1, max = 1;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly, as in the editor
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Sample(Rng& r) const { return min == max ? min : r.Range(std::min(min, max), std::max(min, max)); }
};

// Piecewise-linear curve over t in [0,1]; empty means 1.
struct Curve {
  std::vector<Vec2> keys;  // (t, value), sorted by t
  float Evaluate(float t) const;
  static Curve Linear(float from, float to) { return Curve{{{0, from}, {1, to}}}; }
};

// Piecewise-linear colour ramp over t in [0,1]; empty means white.
struct Gradient {
  struct Key { float t; Color color; };
  std::vector<Key> keys;
  Color Evaluate(float t) const;
  static Gradient Fade(Color c) { return Gradient{{{0, c}, {1, Color{c.r, c.g, c.b, 0}}}}; }
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box, Circle };
enum class SimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vec3 position, velocity;
  float age = 0, lifetime = 1;
  float startSize = 1, size = 1;
  float rotation = 0, angularVelocity = 0;  // degrees, about the view axis
  Color startColor, color;
};

class ParticleSystem : public Renderer {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    MinMax startDelay = 0;
    MinMax startLifetime = 1;
    MinMax startSpeed = 5;
    MinMax startSize = 1;
    MinMax startRotation = 0;
    MinMax angularVelocity = 0;
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // each particle picks a colour between the two
    bool randomColorBetween = false;
    float gravityModifier = 0;  // times 9.81 m/s^2 downward
    float drag = 0;             // fraction of speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
  } main;

  struct Burst {
    float time = 0;
    MinMax count = 30;
    int cycles = 1;
    float interval = 0.01f;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    float rateOverDistance = 0;
    std::vector<Burst> bursts;
  } emission;

  struct ShapeModule {
    bool enabled = true;
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;   // cone half angle, degrees
    float radius = 1;
    Vec3 boxSize = Vec3::One();
    bool emitFromShell = false;
    Vec3 position, rotation;  // offset of the shape in the system's frame (rotation in degrees)
  } shape;

  struct OverLife {
    bool enabled = false;
    Curve size;
    Gradient color;
  } overLifetime;

  struct RenderModule {
    std::shared_ptr<Material> material;  // null: soft additive-free alpha circles
    bool additive = false;
    float maxScreenSize = 0.5f;  // fraction of the view height
  } render;

  ParticleSystem();

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior b = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Advances by `t` seconds at once (tests and pre-warming).
  void Simulate(float t, bool withChildren = true, bool restart = false);
  // Playing, or particles still alive (here or, if asked, in a child system).
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return playing_; }  // false from Stop() on, or when a one-shot ends
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& Particles() const { return particles_; }
  void SetSeed(uint64_t s) { rng_.Seed(s); }

  // Particle positions in world space (converted from local simulation when needed).
  Vec3 WorldPosition(const Particle& p) const;
  Bounds WorldBounds() const override;

 private:
  void Step(float dt);
  void SpawnOne();
  std::vector<ParticleSystem*> Family(bool withChildren);
  std::vector<const ParticleSystem*> Family(bool withChildren) const;

  std::vector<Particle> particles_;
  Rng rng_;
  float time_ = 0, delay_ = 0, emitDebt_ = 0;
  std::vector<int> burstCyclesDone_;
  Vec3 lastPosition_;
  bool havePosition_ = false;
  bool playing_ = false, paused_ = false;
  bool awoken_ = false;
};

}  // namespace engine
