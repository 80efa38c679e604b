/*
 * Tests the two ways ObjectPoolerManager lends out objects. GetObject and GetVFX go round a ring
 * of fixed size and hand out the oldest object even if it is still in use. GetFromPool takes an
 * object out until ObjectToPool or ImpactToPool brings it back, and gives null when none is left.
 * The fixture sets the templates first and then steps one frame, in which the rings are filled.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/ObjectPoolerManager.h"
#include "tests/game/combat/GameWorld.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingLooks.h"
#include "game/art/ParticleLooks.h"

namespace {

// The rendered backends' part of a replay: particles start over.
class ParticleReplay : public Looks {
 public:
  void ReplayEffect(engine::GameObject& effect) override { ParticleLooks::Replay(effect); }
};

class ObjectPoolerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameServices::Of(*g.world).Use<ParticleReplay>();
    // The templates must be set before the frame stepped below, since the rings are built from
    // them then. The smoke carries its particle system on a child, so a replay has to reach below
    // the root object.
    pool = g.world->CreateObject("Pools")->AddComponent<ObjectPoolerManager>();
    pool->moneyTxt = engine::Template("MoneyTxt", [](engine::GameObject&) {});
    pool->smokeVFX = engine::Template("Smoke", [](engine::GameObject& go) {
      go.world().CreateObject("Puff", &go.transform())->AddComponent<engine::ParticleSystem>();
    });
    g.Step();
  }
  gametest::GameWorld g;
  ObjectPoolerManager* pool = nullptr;
};

TEST_F(ObjectPoolerManagerTest, RingHandsOutTheOldestObjectAgainAfterItsSize) {
  ASSERT_EQ(pool->poolDictionary.at("MoneyTxt").size(), 20u);
  EXPECT_EQ(pool->poolDictionary.at("PickTrail").size(), 4u);
  engine::GameObject* first = pool->GetObject("MoneyTxt");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
  // The other 19 objects of the ring must all come out before the first one returns. Handing out
  // does not remove an object: the ring still holds 20 afterwards.
  for (int i = 0; i < 19; ++i) EXPECT_NE(pool->GetObject("MoneyTxt"), first);
  EXPECT_EQ(pool->GetObject("MoneyTxt"), first) << "the 21st text reuses the first, still in use";
  EXPECT_EQ(pool->poolDictionary.at("MoneyTxt").size(), 20u);
  EXPECT_EQ(first->transform().Parent(), &pool->transform());
}

TEST_F(ObjectPoolerManagerTest, UnknownKeysGiveNothing) {
  EXPECT_EQ(pool->GetObject("Nope"), nullptr);
  EXPECT_EQ(pool->GetFromPool("Nope"), nullptr);
  // Has no result to check; the call just has to return without failing on the unknown key.
  pool->GetVFX("Nope", {1, 2, 3});
}

// GetVFX moves the next effect and starts its particles over, even one still playing.
TEST_F(ObjectPoolerManagerTest, GetVfxRestartsTheEffectsParticles) {
  // The front of the ring is the object the next call hands out, so the test can prepare it
  // beforehand.
  engine::GameObject* smoke = pool->poolDictionary.at("Smoke").front().Get();
  ASSERT_NE(smoke, nullptr);
  auto systems = smoke->GetComponentsInChildren<engine::ParticleSystem>(true);
  ASSERT_EQ(systems.size(), 1u);
  engine::ParticleSystem* puff = systems[0];
  // Stopped and cleared first, so that a playing system afterwards can only be the work of GetVFX.
  puff->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  pool->GetVFX("Smoke", {1, 2, 3});
  EXPECT_EQ(smoke->transform().Position(), (engine::Vec3{1, 2, 3}));
  EXPECT_TRUE(puff->isPlaying());
  // Moves the effect half a second on, which makes the later time below 0.1 proof of a restart and
  // not of an effect left running.
  puff->Simulate(0.5f);
  EXPECT_GT(puff->time(), 0.4f);
  for (int i = 0; i < 20; ++i) pool->GetVFX("Smoke", {4, 5, 6});  // the ring comes round to it again
  EXPECT_TRUE(puff->isPlaying());
  EXPECT_LT(puff->time(), 0.1f) << "started over";
}

TEST_F(ObjectPoolerManagerTest, TakeAndReturnRunsDryUntilAnObjectComesBack) {
  engine::GameObject* arrow = g.world->CreateObject("ToonBullet_Ice");
  // Returning an object under a key not used before creates that pool, and it switches the object
  // off until it is taken again.
  pool->ObjectToPool("ToonBullet_Ice", arrow);
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_EQ(pool->GetFromPool("ToonBullet_Ice"), arrow);
  EXPECT_TRUE(arrow->ActiveSelf());
  EXPECT_EQ(pool->GetFromPool("ToonBullet_Ice"), nullptr) << "all in use";
  pool->ObjectToPool("ToonBullet_Ice", arrow);
  EXPECT_EQ(pool->GetFromPool("ToonBullet_Ice"), arrow);
}

TEST_F(ObjectPoolerManagerTest, AnImpactReturnsInactiveThreeSecondsLater) {
  engine::GameObject* impact = g.world->CreateObject("Impact_Toon");
  pool->ImpactToPool("Impact_Toon", impact);
  g.StepSeconds(2.9f);
  // The impact stays visible for its whole delay and cannot be taken meanwhile. The checks at 2.9
  // s and 3.1 s leave a margin on both sides of the three seconds.
  EXPECT_TRUE(impact->ActiveSelf());
  EXPECT_EQ(pool->GetFromPool("Impact_Toon"), nullptr);
  g.StepSeconds(0.2f);
  EXPECT_FALSE(impact->ActiveSelf());
  EXPECT_EQ(pool->GetFromPool("Impact_Toon"), impact);
}

TEST_F(ObjectPoolerManagerTest, ObjectsDestroyedElsewhereAreSkipped) {
  engine::GameObject* a = g.world->CreateObject("A");
  engine::GameObject* b = g.world->CreateObject("A");
  pool->ObjectToPool("A", a);
  pool->ObjectToPool("A", b);
  g.world->Destroy(a);
  // The destruction is carried through in this step. The dead object was returned first and so is
  // next in line, yet the pool must pass over it and give the second one, not null.
  g.Step();
  EXPECT_EQ(pool->GetFromPool("A"), b);
}

}  // namespace
