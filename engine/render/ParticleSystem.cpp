/*
 * Simulates particles on the CPU. Update hands the frame time to Step, which first ages and moves
 * the living particles and then, while the system plays, emits new ones through SpawnOne. Play,
 * Stop and the other controls act on a family: this system alone or together with those below it.
 * The playing flag governs only timed emission, so particles already out live on after an effect
 * ends, while the paused flag makes Update skip the step altogether.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Interpolates linearly between keys, which must be sorted by x, and holds the end values outside
// them. Keys (0, 1) and (0.5, 3) give 2 at t 0.25. No keys give 1, which leaves a multiplied value
// unchanged.
float Curve::Evaluate(float t) const {
  if (keys.empty()) return 1;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].x) {
      float span = keys[i].x - keys[i - 1].x;
      // Keys almost on top of each other act as a jump to the later value, avoiding division by a
      // tiny span.
      float u = span > 1e-6f ? (t - keys[i - 1].x) / span : 1;
      return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * u;
    }
  return keys.back().y;
}

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().t) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      return Color::Lerp(keys[i - 1].color, keys[i].color, span > 1e-6f ? (t - keys[i - 1].t) / span : 1);
    }
  return keys.back().color;
}

namespace {
// The odd step makes the counter visit every 64-bit value before repeating, so systems get
// different seeds.
uint64_t NextSeed() {
  static uint64_t n = 0x51ED2701;
  return n += 0x9E3779B97F4A7C15ull;
}
}  // namespace

// Each system has its own generator so effects never disturb the game's random sequence.
ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

void ParticleSystem::Awake() {
  awoken_ = true;
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Forgetting the old position keeps a move made while disabled from emitting particles by
  // distance.
  havePosition_ = false;
  // The first start is left to Awake; this restarts the effect on later enables, since OnDisable
  // ended it.
  if (awoken_ && main.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  // Like the editor's systems: disabling ends the effect.
  playing_ = false;
  paused_ = false;
  particles_.clear();
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  auto v = gameObject().GetComponentsInChildren<ParticleSystem>(true);
  // Makes sure the caller's own system is handled even if the search did not return it.
  if (std::find(v.begin(), v.end(), this) == v.end()) v.insert(v.begin(), this);
  return v;
}

std::vector<const ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  std::vector<const ParticleSystem*> out;
  for (ParticleSystem* p : const_cast<ParticleSystem*>(this)->Family(withChildren)) out.push_back(p);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    // A paused system resumes where it stood, keeping its time, emission debt and burst counts.
    if (p->paused_) {
      p->paused_ = false;
      continue;
    }
    if (p->playing_) continue;
    p->playing_ = true;
    p->time_ = 0;
    p->emitDebt_ = 0;
    p->delay_ = p->main.startDelay.Sample(p->rng_);
    p->burstCyclesDone_.assign(p->emission.bursts.size(), 0);
    p->havePosition_ = false;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior b) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->playing_ = false;
    p->paused_ = false;
    if (b == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren))
    if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* p : Family(withChildren))
    if (p->playing_ || !p->particles_.empty()) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (restart) {
      p->particles_.clear();
      p->playing_ = false;
      p->paused_ = false;
      // The loop already visits the family, so each member restarts only itself.
      p->Play(false);
    }
    // Small steps keep bursts and lifetimes exact enough.
    float left = t;
    while (left > 1e-6f) {
      // The last step takes the remainder: 0.04 seconds runs as two steps of 1/60 and one of about
      // 0.0067.
      float dt = std::min(left, 1.0f / 60.0f);
      p->Step(dt);
      left -= dt;
    }
  }
}

void ParticleSystem::Update() {
  if (paused_) return;
  Step(main.useUnscaledTime ? Time::Of(*this).UnscaledDeltaTime() : Time::Of(*this).DeltaTime());
}

void ParticleSystem::SpawnOne() {
  // A full system drops the new particle; none is removed to make room.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Particle p;
  Vec3 pos, dir = Vec3::Forward();
  if (shape.enabled) {
    auto randUnit = [&] {
      // Draws points in a cube until one falls inside the unit sphere, so directions are not
      // biased towards the corners. Very short vectors are rejected because dividing by their
      // length would be unstable.
      for (;;) {
        Vec3 v{rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f)};
        float l = v.SqrLength();
        if (l > 1e-4f && l <= 1) return v / std::sqrt(l);
      }
    };
    // The cube root spreads particles evenly through the volume: a draw of 0.5 gives 0.79 of the
    // radius, and half the volume lies inside that.
    float rf = shape.emitFromShell ? 1.0f : std::cbrt(rng_.Value());
    switch (shape.shape) {
      case ParticleShape::Point: dir = randUnit(); break;
      case ParticleShape::Sphere: dir = randUnit(); pos = dir * (shape.radius * rf); break;
      case ParticleShape::Hemisphere:
        dir = randUnit();
        if (dir.z < 0) dir.z = -dir.z;
        pos = dir * (shape.radius * rf);
        break;
      case ParticleShape::Cone: {
        // Start on a disc of `radius`, leave at up to `angle` from the axis, spreading outward.
        float a = rng_.Range(0.0f, 2 * kPi), r = shape.emitFromShell ? 1.0f : std::sqrt(rng_.Value());
        Vec3 radial{std::cos(a) * r, std::sin(a) * r, 0};
        pos = radial * shape.radius;
        float tilt = shape.angle * kDeg2Rad;
        // The lean grows with distance from the centre. At an angle of 30 degrees a rim particle
        // leans 30, one halfway out about 16, and one at the centre goes straight ahead.
        dir = (Vec3::Forward() + radial * std::tan(tilt)).Normalized();
        break;
      }
      case ParticleShape::Box:
        pos = {rng_.Range(-0.5f, 0.5f) * shape.boxSize.x, rng_.Range(-0.5f, 0.5f) * shape.boxSize.y,
               rng_.Range(-0.5f, 0.5f) * shape.boxSize.z};
        dir = Vec3::Forward();
        break;
      case ParticleShape::Circle: {
        // The square root does for a disc's area what the cube root does for a sphere's volume.
        // This disc lies in the XZ plane, whereas the cone's base lies in XY.
        float a = rng_.Range(0.0f, 2 * kPi), r = shape.emitFromShell ? 1.0f : std::sqrt(rng_.Value());
        dir = {std::cos(a), 0, std::sin(a)};
        pos = dir * (shape.radius * r);
        break;
      }
    }
    Quat sr = Quat::Euler(shape.rotation);
    pos = sr * pos + shape.position;
    dir = sr * dir;
  }
  float speed = main.startSpeed.Sample(rng_);
  // World particles are placed once and stay behind when the object moves; local ones are
  // transformed again in WorldPosition and follow it.
  if (main.simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // The minimum keeps the division of age by lifetime in Step valid.
  p.lifetime = std::max(0.01f, main.startLifetime.Sample(rng_));
  // The starting size is kept apart because Step scales from it each time; scaling the current
  // size would compound.
  p.startSize = p.size = main.startSize.Sample(rng_);
  p.rotation = main.startRotation.Sample(rng_);
  p.angularVelocity = main.angularVelocity.Sample(rng_);
  p.startColor = main.randomColorBetween ? Color::Lerp(main.startColor, main.startColor2, rng_.Value()) : main.startColor;
  p.color = p.startColor;
  particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0) return;
  // Age and move what is there.
  Vec3 gravity = Vec3::Down() * (9.81f * main.gravityModifier);
  // Turned into local space so that particles still fall towards the world's down when the object
  // is rotated.
  if (main.simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // Clamped so that strong drag stops a particle instead of reversing it: drag 5 over 0.25 seconds
  // would give a factor of -0.25.
  float dragK = std::max(0.0f, 1.0f - main.drag * dt);
  // Survivors are packed to the front in place and in order; the write index never passes the read
  // index.
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * dragK;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    float t = p.age / p.lifetime;
    if (overLifetime.enabled) {
      p.size = p.startSize * overLifetime.size.Evaluate(t);
      Color c = overLifetime.color.Evaluate(t);
      p.color = {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b, p.startColor.a * c.a};
    }
    particles_[w++] = p;
  }
  particles_.resize(w);

  if (!playing_) return;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    // Only the time left after the delay counts: a delay of 0.01 in a step of 0.016 leaves 0.006
    // for emission.
    dt = -delay_;
    delay_ = 0;
  }
  float t0 = time_, t1 = time_ + dt;
  if (emission.enabled) {
    for (size_t b = 0; b < emission.bursts.size(); ++b) {
      const Burst& burst = emission.bursts[b];
      int cycles = burst.cycles <= 0 ? 1 : burst.cycles;
      // Bursts may have been added since Play, so the counters grow to match before they are
      // indexed.
      if (burstCyclesDone_.size() < emission.bursts.size()) burstCyclesDone_.resize(emission.bursts.size(), 0);
      while (burstCyclesDone_[b] < cycles) {
        // Cycles are spaced by the interval: time 0 with interval 0.5 fires at 0, 0.5 and 1. The
        // counter prevents repeats, so a long step catches up on all cycles due, and a zero
        // interval fires them together.
        float at = burst.time + burstCyclesDone_[b] * std::max(burst.interval, 0.0f);
        if (at >= t1 || at > main.duration) break;
        int n = static_cast<int>(std::lround(burst.count.Sample(rng_)));
        Emit(n);
        ++burstCyclesDone_[b];
      }
    }
    float span = std::min(t1, main.duration) - t0;
    // Fractions carry over between steps: a rate of 10 at 1/60 second adds about 0.17, so a
    // particle appears roughly every sixth step.
    if (span > 0) emitDebt_ += emission.rateOverTime * span;
    if (emission.rateOverDistance > 0) {
      Vec3 now = transform().Position();
      // The first step only records the position, as there is no earlier one to measure from.
      if (havePosition_) emitDebt_ += emission.rateOverDistance * Vec3::Distance(now, lastPosition_);
      lastPosition_ = now;
      havePosition_ = true;
    }
    while (emitDebt_ >= 1) {
      SpawnOne();
      emitDebt_ -= 1;
    }
  }
  time_ = t1;
  if (time_ >= main.duration) {
    if (main.loop) {
      // The overshoot carries into the next loop to keep its timing steady, and the floor avoids a
      // zero divisor.
      time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
      burstCyclesDone_.assign(emission.bursts.size(), 0);
    } else {
      playing_ = false;
    }
  }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Bounds ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return {transform().Position(), {}};
  Vec3 lo = WorldPosition(particles_[0]), hi = lo;
  float s = 0;
  for (const Particle& p : particles_) {
    Vec3 w = WorldPosition(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    s = std::max(s, p.size);
  }
  // Half the largest size pads each side: particles at x 0 and 4 with size 1 give centre 2 and
  // extent 2.5.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3{s, s, s} * 0.5f};
}

}  // namespace engine
