/*
 * Drives particle systems through Simulate with chosen time steps instead of running frames, then
 * checks particle counts, playing state and particle values. The tests start from a common
 * one-shot setup without steady emission and add the bursts, rates or curves they need. Steps add
 * up within a test, so later expectations depend on the time already simulated.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// The rate is zero so that a test's counts come from the emission it sets itself. Particles live 1
// s and the system runs for 2 s.
ParticleSystem* MakeSystem(World& w, const char* name = "PS", Transform* parent = nullptr) {
  auto* ps = w.CreateObject(name, parent)->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 1;
  ps->main.duration = 2;
  ps->main.loop = false;
  ps->emission.rateOverTime = 0;
  return ps;
}

TEST(ParticleSystem, BurstsAndRateEmitTheirCounts) {
  World w;
  auto* ps = MakeSystem(w);
  // Longer than the simulated second, so no particle expires and the living count equals the
  // emitted count.
  ps->main.startLifetime = 10;
  ps->emission.rateOverTime = 30;
  ps->emission.bursts = {{0, 12}, {0.5f, 5, 3, 0.1f}};
  ps->Simulate(1.0f, true, true);
  // 30/s for 1 s, 12 at once, then 5 three times (0.5, 0.6, 0.7).
  EXPECT_NEAR(ps->particleCount(), 30 + 12 + 15, 1);
}

TEST(ParticleSystem, LifetimesEndParticlesAndOneShotsStop) {
  World w;
  auto* ps = MakeSystem(w);
  ps->emission.bursts = {{0, 20}};
  ps->main.startLifetime = {0.5f, 0.8f};
  ps->Simulate(0.1f, true, true);
  EXPECT_EQ(ps->particleCount(), 20);
  EXPECT_TRUE(ps->IsAlive());
  // The total is now 0.85 s, past the longest lifetime of 0.8 s.
  ps->Simulate(0.75f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // still inside its 2 s
  // Brings the total to 2.15 s, past the 2 s duration.
  ps->Simulate(1.3f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, StopKeepsOrClearsAndMaxParticlesCaps) {
  World w;
  auto* ps = MakeSystem(w);
  ps->main.loop = true;
  ps->main.maxParticles = 25;
  ps->emission.rateOverTime = 100;
  // The rate alone would give about 100 particles, so the cap decides the count.
  ps->Simulate(1, true, true);
  EXPECT_EQ(ps->particleCount(), 25);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());  // the living ones fly on
  int before = ps->particleCount();
  ps->Simulate(0.05f);
  EXPECT_LE(ps->particleCount(), before);  // no new ones
  // A full lifetime of 1 s, so the particles left after Stop all expire.
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  ps->Simulate(0.2f);
  EXPECT_GT(ps->particleCount(), 0);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, NestedSystemsFollowTheParent) {
  World w;
  auto* parent = MakeSystem(w, "Parent");
  parent->main.playOnAwake = false;
  auto* child = MakeSystem(w, "Child", &parent->transform());
  // Both are stopped first, so the child can be playing below only because the parent's Play
  // reached it.
  parent->Stop();
  child->Stop();
  child->emission.bursts = {{0, 4}};
  child->main.startLifetime = 3;
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  child->Simulate(0.1f, false);
  EXPECT_EQ(child->particleCount(), 4);
  parent->Stop(true);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_TRUE(parent->IsAlive(true));    // the child's sparks live on
  EXPECT_FALSE(parent->IsAlive(false));
  parent->Clear(true);
  EXPECT_FALSE(parent->IsAlive(true));
}

TEST(ParticleSystem, WorldSpaceParticlesStayWhenTheEmitterMovesAndGravityPulls) {
  World w;
  auto* ps = MakeSystem(w);
  ps->main.simulationSpace = SimulationSpace::World;
  ps->main.startSpeed = 0;
  ps->main.gravityModifier = 1;
  ps->emission.bursts = {{0, 1}};
  ps->shape.shape = ParticleShape::Point;
  // This short step emits the particle at the origin before the emitter moves away.
  ps->Simulate(0.01f, true, true);
  ps->transform().SetPosition({100, 0, 0});
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->particleCount(), 1);
  Vec3 p = ps->WorldPosition(ps->Particles()[0]);
  EXPECT_NEAR(p.x, 0, 1e-4f);
  // The fall is half of g times t squared, with t = 0.01 + 0.5 = 0.51 s: about 1.28 units. The
  // tolerance leaves room for stepwise integration.
  EXPECT_NEAR(p.y, -0.5f * 9.81f * 0.51f * 0.51f, 0.1f);

  // The stored position is unchanged but now counts from the emitter at x = 100.
  ps->main.simulationSpace = SimulationSpace::Local;
  EXPECT_NEAR(ps->WorldPosition(ps->Particles()[0]).x, 100, 1e-3f);
}

TEST(ParticleSystem, SizeAndColourOverLife) {
  World w;
  auto* ps = MakeSystem(w);
  ps->main.startSize = 2;
  ps->main.startColor = Color{1, 0.5f, 0, 1};
  ps->overLifetime.enabled = true;
  ps->overLifetime.size = Curve::Linear(1, 0);
  ps->overLifetime.color = Gradient::Fade(Color::White());
  ps->emission.bursts = {{0, 1}};
  // Just past half of the 1 s life: size is 2 * 0.499, about 1, and alpha about 0.5. Green keeps
  // its starting 0.5 because the white gradient fades only alpha.
  ps->Simulate(0.5f + 1e-3f, true, true);
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->Particles()[0];
  EXPECT_NEAR(p.size, 1.0f, 0.05f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
}

}  // namespace
