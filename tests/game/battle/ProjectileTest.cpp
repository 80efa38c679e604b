/*
 * Checks the flight, reach, hits and reuse of the projectiles, and the effect of a melee blow.
 * Some shots are made straight from a template high above the board, others by calling a unit's
 * attack directly. Fight() is not called, so a target's lost health comes from the one attack
 * under test. Pooled shots are watched through the pool's children and its queues of idle objects.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/combat/ArrawTest.h"
#include "game/combat/Bullet.h"
#include "game/combat/Electric.h"
#include "game/combat/LightningBolt.h"
#include "game/combat/MeleeAttack.h"
#include "game/combat/ProjectileTemplates.h"
#include "game/combat/ToonBullet.h"
#include "tests/game/battle/BattleScene.h"

namespace {

using battletest::BattleScene;

TEST(Projectiles, ALaserBeamIsAtMostThirtyLong) {
  BattleScene s;
  s.Open({}, {});
  engine::Template t = ProjectileTemplates::Projectile(AttackKind::Laser, "Laser_Test", engine::Color::White(), {});
  // At height 30 the beam flies over the units' level, so its length depends on time alone.
  engine::GameObject* go = s.g.world->Instantiate(t, {0, 30, 0}, engine::Quat{});
  auto* laser = go->GetComponent<Laser>();
  laser->dir = {1, 0, 0};
  laser->speed = 45;
  s.g.StepSeconds(0.5f);
  // After 0.5 s at speed 45 the beam has grown to 22.5. After 1 s the head is at 45, but the
  // length is held at 30, so the tail has left the start.
  EXPECT_NEAR(engine::Vec3::Distance(laser->beamHead, laser->beamTail), 22.5f, 0.8f);
  s.g.StepSeconds(0.5f);
  EXPECT_NEAR(go->transform().Position().x, 45, 0.8f);
  EXPECT_NEAR(engine::Vec3::Distance(laser->beamHead, laser->beamTail), 30.0f, 0.8f);
  // The Ref turns empty when the object is destroyed; the plain pointer would be left dangling.
  engine::Ref<engine::GameObject> ref(go);
  s.g.StepSeconds(1.1f);
  EXPECT_FALSE(ref.Get()) << "a laser is gone 2 s after its start";
}

TEST(Projectiles, AnElectricBoltEndsAtFortyEvenWithoutAHit) {
  BattleScene s;
  s.Open({}, {});
  engine::Template t = ProjectileTemplates::Projectile(AttackKind::Electric, "Electric_Test", engine::Color::White(), {});
  engine::GameObject* go = s.g.world->Instantiate(t, {0, 30, 0}, engine::Quat{});
  go->GetComponent<Electric>()->dir = {0, 0, 1};
  engine::Ref<engine::GameObject> ref(go);
  float last = 0;
  // The position is noted before each step, so `last` keeps the final place where the bolt was
  // still alive. The limit of 60 ends the loop if the bolt flies on past its reach.
  while (ref.Get() && last < 60) {
    last = ref->transform().Position().z;
    EXPECT_LE(go->GetComponent<Electric>()->lightningBoltScript->Length(), Electric::kMaxBolt + 0.5f);
    s.g.Step();
  }
  EXPECT_FALSE(ref.Get());
  EXPECT_NEAR(last, Electric::kMaxBolt, 1.0f);
}

TEST(Projectiles, ABulletPassesAnAllyAndHitsTheEnemyBehind) {
  BattleScene s;
  // The ally in row 1 stands in the line of fire from row 0 to the monster in row 3.
  s.Open({{"Hero_M_Lv1", 2, 1}, {"Hero_R_Lv5", 2, 0}}, {{"Monster_M_Lv9", 2, 3}});
  CharacterStats* ally = s.At(2, 1);
  CharacterStats* enemy = s.At(2, 3);
  s.g.Step();
  CharacterStats* gunner = s.At(2, 0);
  CharacterAttack* attack = BattleScene::AttackOf(gunner);
  attack->attackable->Attack(*attack, &enemy->gameObject());
  s.g.StepSeconds(1.5f);
  EXPECT_EQ(ally->health, ally->maxHealth);
  EXPECT_EQ(enemy->health, enemy->maxHealth - gunner->damege);
}

TEST(Projectiles, AToonBulletThatMissesGoesBackToThePoolAndIsReused) {
  BattleScene s;
  s.Open({{"Hero_R_Lv9", 2, 0}}, {{"Monster_M_Lv1", 4, 6}});
  CharacterAttack* attack = BattleScene::AttackOf(s.At(2, 0));
  engine::GameObject* nothing = s.g.world->CreateObject("Nowhere");
  // Far outside the board, which spans -10 to 10 in x and -14 to 14 in z, so the shot meets no
  // unit.
  nothing->transform().SetPosition({-30, 0, 40});
  attack->attackable->Attack(*attack, nothing);
  engine::GameObject* shot = s.pool->transform().Find("ToonBullet_Sniper") ? &s.pool->transform().Find("ToonBullet_Sniper")->gameObject() : nullptr;
  ASSERT_NE(shot, nullptr);
  s.g.StepSeconds(0.5f);
  EXPECT_GT(shot->GetComponent<engine::Rigidbody>()->Velocity().Length(), 10.0f);
  // Together with the half second above this is 2.9 s, when the shot must still fly; 0.2 s later
  // it must be gone, which puts its lifetime at 3 s.
  s.g.StepSeconds(2.4f);
  EXPECT_TRUE(shot->ActiveSelf());
  s.g.StepSeconds(0.2f);
  EXPECT_FALSE(shot->ActiveSelf());
  EXPECT_EQ(shot->GetComponent<engine::Rigidbody>()->Velocity().Length(), 0);
  // An idle shot waits in the queue and leaves it when fired, so the size goes from 1 to 0 on the
  // second attack.
  ASSERT_EQ(s.pool->poolDictionary["ToonBullet_Sniper"].size(), 1u);
  attack->attackable->Attack(*attack, nothing);
  EXPECT_TRUE(shot->ActiveSelf());
  EXPECT_EQ(s.pool->poolDictionary["ToonBullet_Sniper"].size(), 0u);
  int made = 0;
  for (engine::Transform* c : s.pool->transform().Children()) made += c->gameObject().Name() == "ToonBullet_Sniper";
  EXPECT_EQ(made, 1) << "no second projectile was made";
}

TEST(Projectiles, AToonBulletHitDamagesStopsOffTheSurfaceAndShowsThePooledImpact) {
  BattleScene s;
  s.Open({{"Hero_R_Lv9", 2, 0}}, {{"Monster_M_Lv9", 2, 3}});
  CharacterStats* target = s.At(2, 3);
  s.g.Step();
  CharacterStats* sniper = s.At(2, 0);
  CharacterAttack* attack = BattleScene::AttackOf(sniper);
  attack->attackable->Attack(*attack, &target->gameObject());
  s.g.StepSeconds(1.0f);
  // The shot is already back in its queue by this time, well before the 3 s of a miss, so the hit
  // itself returned it.
  EXPECT_EQ(target->health, target->maxHealth - sniper->damege);
  engine::GameObject* shot = &s.pool->transform().Find("ToonBullet_Sniper")->gameObject();
  EXPECT_FALSE(shot->ActiveSelf());
  EXPECT_EQ(s.pool->poolDictionary["ToonBullet_Sniper"].size(), 1u);
  auto* impact = s.pool->transform().Find("Impact_Toon");
  ASSERT_NE(impact, nullptr);
  EXPECT_TRUE(impact->gameObject().ActiveSelf());
  // The impact is pooled too: it outlasts the shot, then goes inactive and into its own queue.
  s.g.StepSeconds(3.1f);
  EXPECT_FALSE(impact->gameObject().ActiveSelf());
  EXPECT_EQ(s.pool->poolDictionary["Impact_Toon"].size(), 1u);
}

TEST(Projectiles, AnArcShotRisesThreeAtItsMiddle) {
  const engine::Vec3 a{0, 0, 0}, b{0, 0, 10};
  // Halfway along the straight line is (0, 0, 5), and the arc adds its full height of 3 there. At
  // the end nothing is added, so the shot arrives exactly at b.
  EXPECT_EQ(ArrawTest::ArcPoint(a, b, 0.5f), (engine::Vec3{0, 3, 5}));
  EXPECT_EQ(ArrawTest::ArcPoint(a, b, 1.0f), b);
}

TEST(Projectiles, AMeleeBlowShowsItsEffectSevenTenthsOfTheWay) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv9", 2, 4}});
  CharacterAttack* attack = BattleScene::AttackOf(s.At(2, 2));
  CharacterStats* target = s.At(2, 4);
  // Both points are read before the blow, so the expected place does not depend on what the blow
  // changes.
  const engine::Vec3 from = attack->FirePosition(), to = target->transform().Position();
  MeleeAttack().Attack(*attack, &target->gameObject());
  engine::Transform* fx = s.mm->transform().Find("Hit_Slash");
  ASSERT_NE(fx, nullptr);
  EXPECT_LT(engine::Vec3::Distance(fx->Position(), from + (to - from) * 0.7f), 1e-4f);
  // The damage is dealt inside Attack(), with no step needed.
  EXPECT_EQ(target->health, target->maxHealth - s.At(2, 2)->damege);
}

}  // namespace
