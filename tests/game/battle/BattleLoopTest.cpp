/*
 * Plays small battles without a display and checks how units move, pick targets, time their
 * attacks, die and finish a match; a last test checks the base reward by level. Each battle test
 * opens its own scene with chosen units and a level, raises the start of the fight, then steps
 * frames of a sixtieth of a second and reads the units' state directly. Units can be looked up
 * only after the scene is opened, and they stay idle until the fight is started.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/MatchOutcome.h"
#include "game/combat/AnimationControllerListener.h"
#include "game/combat/CharacterAnimation.h"
#include "game/combat/CharacterMovement.h"
#include "game/combat/ModelInfor.h"
#include "tests/game/battle/BattleScene.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingBoard.h"

namespace {

using battletest::BattleScene;

TEST(BattleLoop, NothingMovesUntilTheFightStartsThenUnitsCloseIn) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 1}}, {{"Monster_M_Lv1", 2, 5}});
  CharacterStats* hero = s.At(2, 1);
  CharacterStats* monster = s.At(2, 5);
  ASSERT_TRUE(hero && monster);
  const engine::Vec3 start = hero->transform().Position();
  // A full second passes without the start signal, so a unit that wakes by itself would be caught
  // here.
  s.g.StepSeconds(1);
  EXPECT_EQ(hero->transform().Position(), start);
  EXPECT_FALSE(hero->GetComponent<engine::NavMeshAgent>()->Enabled());
  EXPECT_EQ(BattleScene::AttackOf(hero)->Enemy(), nullptr);

  s.Fight();
  s.g.Step();
  EXPECT_TRUE(hero->GetComponent<engine::NavMeshAgent>()->Enabled());
  EXPECT_EQ(BattleScene::AttackOf(hero)->Enemy(), &monster->gameObject());
  // The agent halts half a unit short of the range of 3, at 2.5, so it can still strike after
  // stopping slightly early.
  EXPECT_NEAR(hero->GetComponent<engine::NavMeshAgent>()->StoppingDistance(), 3.0f - 0.5f, 1e-6f);
  s.g.StepSeconds(4);
  const float gap = engine::Vec3::Distance(hero->transform().Position(), monster->transform().Position());
  EXPECT_LE(gap, 3.0f) << "the stopping distance keeps the unit inside its range";
  EXPECT_LT(monster->health, monster->maxHealth) << "blows land at the clip's hit moment";
}

// Attack starts show as the countdown jumping up; at rate 2 they come 0.45 or 0.55 s apart.
TEST(BattleLoop, AttackStartsAreNineOrElevenTenthsOfThePeriodApart) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv9", 2, 3}});
  CharacterStats* hero = s.At(2, 2);
  // The target needs enough health to outlast all 480 frames; a death would change the target and
  // disturb the measured gaps.
  s.At(2, 3)->SetBossPower(1000000000, 0);
  s.g.Step();
  CharacterAttack* attack = BattleScene::AttackOf(hero);
  // Two attacks a second make a period of 0.5 s, so nine and eleven tenths of it are 0.45 s and
  // 0.55 s, or 27 and 33 frames.
  attack->attackRate = 2;
  s.Fight();
  std::vector<int> starts;
  float last = attack->attackCountdown;
  for (int f = 0; f < 60 * 8; ++f) {
    s.g.Step();
    // The countdown falls between attacks, so a rise from one frame to the next marks a new start.
    if (attack->attackCountdown > last) starts.push_back(f);
    last = attack->attackCountdown;
  }
  ASSERT_GE(starts.size(), 10u);
  int short_ = 0, long_ = 0;
  for (size_t i = 1; i < starts.size(); ++i) {
    const float gap = (starts[i] - starts[i - 1]) / 60.0f;
    // The tolerance of one and a half frames is 0.025 s. The windows, 0.425 to 0.475 and 0.525 to
    // 0.575, do not overlap, so a gap counts for one kind only: 28 frames, 0.467 s, is short.
    const bool isShort = std::fabs(gap - 0.45f) <= 1.5f / 60, isLong = std::fabs(gap - 0.55f) <= 1.5f / 60;
    EXPECT_TRUE(isShort || isLong) << gap;
    short_ += isShort;
    long_ += isLong;
  }
  // Both kinds must turn up, otherwise a fixed period at either length would pass.
  EXPECT_GT(short_, 0);
  EXPECT_GT(long_, 0);
}

TEST(BattleLoop, ATargetThatDiesIsReplacedNextFrameWithoutACountdownStep) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv9", 2, 3}, {"Monster_M_Lv9", 4, 3}});
  for (CharacterStats* m : s.mm->monstersInMatch) m->SetBossPower(1000000000, 0);
  CharacterStats* hero = s.At(2, 2);
  CharacterAttack* attack = BattleScene::AttackOf(hero);
  s.Fight();
  s.g.StepSeconds(1);
  ASSERT_EQ(attack->Enemy(), &s.At(2, 3)->gameObject());
  // More than the health of 1000000000 set above, yet still within a 32-bit int.
  s.At(2, 3)->TakeDamege(2000000000);
  ASSERT_TRUE(s.At(2, 3)->isDeath);
  const float before = attack->attackCountdown;
  s.g.Step();
  EXPECT_EQ(attack->Enemy(), &s.At(4, 3)->gameObject());
  // Exact equality is meant: the frame that finds the new enemy must leave the countdown
  // untouched, and the next one resumes it.
  EXPECT_EQ(attack->attackCountdown, before);
  s.g.Step();
  EXPECT_LT(attack->attackCountdown, before);
}

TEST(BattleLoop, TheNearestLivingEnemyIsChosenAndTiesGoToTheFirstFound) {
  BattleScene s;
  // The first two are each one column and two rows from the hero, the third four rows straight
  // ahead, so only the order of making separates the first two.
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv1", 1, 4}, {"Monster_M_Lv1", 3, 4}, {"Monster_M_Lv1", 2, 6}});
  CharacterAttack* attack = BattleScene::AttackOf(s.At(2, 2));
  s.Fight();
  s.g.Step();
  EXPECT_EQ(attack->Enemy(), &s.At(1, 4)->gameObject()) << "(1,4) and (3,4) are equally near; (1,4) was made first";
}

TEST(BattleLoop, AWinEndsOnceRaisesTheLevelAndSurvivorsCheerWithNoFurtherBlows) {
  BattleScene s;
  s.Open({{"Hero_M_Lv5", 2, 2}, {"Hero_R_Lv1", 0, 0}}, {{"Monster_M_Lv1", 2, 4}, {"Monster_R_Lv1", 3, 6}}, 4);
  int ends = 0;
  auto sub = MatchManager::OnMatchEnd(*s.g.world).Subscribe([&] { ++ends; });
  s.Fight();
  ASSERT_TRUE(s.RunUntilEnd(60));
  EXPECT_TRUE(s.g.gm->playerIsWinner);
  EXPECT_FALSE(s.g.gm->lastGameIsLose);
  EXPECT_EQ(s.g.gm->GameIndex(), 5);
  std::vector<int> health;
  for (CharacterStats* h : s.mm->herosInMatch) health.push_back(h->health);
  // A last blow delivered after the end changes nothing.
  for (CharacterStats* m : s.mm->monstersInMatch) m->isDeath = false;
  // With the monsters briefly marked living, the heroes can pick a target again, so the blow that
  // follows would cost health if the end of the match did not stop it. The flags are put back
  // afterwards.
  for (CharacterStats* h : s.mm->herosInMatch) h->charController->GetComponent<CharacterAttack>()->FindEnemy();
  for (CharacterStats* h : s.mm->herosInMatch)
    h->modelParent->gameObject().GetComponentInChildren<AnimationControllerListener>()->OnPunchEnd();
  for (CharacterStats* m : s.mm->monstersInMatch) m->isDeath = true;
  // Two more seconds give a second end signal or a late blow time to show up, and the animators
  // time to reach the cheer.
  s.g.StepSeconds(2);
  EXPECT_EQ(ends, 1);
  for (size_t i = 0; i < health.size(); ++i) EXPECT_EQ(s.mm->herosInMatch[i]->health, health[i]);
  for (CharacterStats* h : s.mm->herosInMatch) {
    auto* animator = h->modelParent->gameObject().GetComponentInChildren<engine::Animator>();
    EXPECT_EQ(animator->GetCurrentStateInfo().nameHash, engine::Animator::StringToHash("Victory"));
  }
  // The level index reached the profile file.
  s.g.NewScene();
  EXPECT_EQ(s.g.gm->GetUserData().gameIndex, 5);
}

TEST(BattleLoop, ALossKeepsTheLevelAndMarksTheLastGameLost) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv9", 2, 4}, {"Monster_R_Lv9", 2, 6}}, 7);
  s.Fight();
  ASSERT_TRUE(s.RunUntilEnd(60));
  EXPECT_FALSE(s.g.gm->playerIsWinner);
  EXPECT_TRUE(s.g.gm->lastGameIsLose);
  EXPECT_EQ(s.g.gm->GameIndex(), 7);
}

TEST(BattleLoop, DeadUnitsLeaveAvoidanceAndTheirBodyBecomesATrigger) {
  BattleScene s;
  // The second monster keeps the match going when the first one dies, so the checks see a death in
  // mid-battle.
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv1", 2, 4}, {"Monster_M_Lv1", 0, 6}});
  s.Fight();
  s.g.Step();
  CharacterStats* m = s.At(2, 4);
  // No step follows, so the agent and the body must change within this call and not on a later
  // frame.
  m->TakeDamege(100000);
  auto* agent = m->GetComponent<engine::NavMeshAgent>();
  EXPECT_EQ(agent->Radius(), 0);
  EXPECT_TRUE(agent->IsStopped());
  EXPECT_TRUE(m->GetComponent<engine::Collider>()->IsTrigger());
  EXPECT_TRUE(m->GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST(MatchReward, BaseRewardGrowsEveryFiveLevels) {
  // The reward is 1000 for each started group of five levels: level 5 gives 1000, level 6 gives
  // 2000 and level 0 nothing. Only the first entry names std::pair; the list takes its type from
  // it.
  for (auto [level, reward] : {std::pair{0, 0.0}, {1, 1000.0}, {5, 1000.0}, {6, 2000.0}, {10, 2000.0}, {11, 3000.0}})
    EXPECT_EQ(MatchOutcome::GetRewardColorFriend(level), reward) << level;
}

}  // namespace
