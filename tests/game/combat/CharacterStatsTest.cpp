/*
 * Drives combat units through whole world frames and checks their health, payouts, place on the
 * board, looks and events. Each test builds its units with Unit, which puts the object tree
 * together by hand, then steps the world so that the units' first frame has run before anything is
 * asserted. FakeBoard is set as the world's current board: units enter themselves in its lists and
 * ask it whether a side is dead. Money, match state and user data belong to the manager in
 * GameWorld, made anew for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/combat/BattleBoard.h"
#include "game/combat/BillBoard.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/CharacterVisual.h"
#include "game/combat/HealthBar.h"
#include "game/combat/ModelInfor.h"
#include "game/combat/VisualFXController.h"
#include "game/core/EvenManager.h"
#include "tests/game/combat/GameWorld.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingFeedback.h"
#include "game/core/RecordingLooks.h"

namespace {

// Both all-dead questions answer false, so no death here counts as the last of its side. The
// counters are raised before the answer and show which side was asked about, and how often.
struct FakeBoard : BattleBoard {
  int monsterChecks = 0, heroChecks = 0;
  engine::Transform* parent = nullptr;
  bool IsMonsterAllDie() override { return ++monsterChecks, false; }
  bool IsHeroAllDie() override { return ++heroChecks, false; }
  // Every name but "Top" has a next level: "Hero_M_Lv3" gives "Hero_M_Lv3+1". "Top" plays the
  // highest level, which cannot merge further.
  std::optional<std::string> NextLevelOf(const std::string& n) const override {
    if (n == "Top") return std::nullopt;
    return n + "+1";
  }
  engine::Transform* EffectsParent() override { return parent; }
};

class CharacterStatsTest : public ::testing::Test {
 protected:
  void SetUp() override { BattleBoard::Current.Set(*g.world, &board); }
  // Members are destroyed in reverse order, so board goes before g and the world inside it.
  // Without this reset the world would still point at a dead board while its units are torn down.
  void TearDown() override {
    BattleBoard::Current.Set(*g.world, nullptr);
  }

  // The health given is the raw value; a melee unit has less after its set-up, so tests that need
  // round numbers use CombatType::Range.
  CharacterStats* Unit(const std::string& name, CharacterType side, CombatType combat, int health,
                       EnemyType enemy = EnemyType::Default) {
    engine::World& w = *g.world;
    engine::GameObject* root = w.CreateObject(name);
    auto* stats = root->AddComponent<CharacterStats>();
    auto* visual = root->AddComponent<CharacterVisual>();
    engine::GameObject* holder = w.CreateObject("ModelParent", &root->transform());
    engine::GameObject* zone = w.CreateObject("ZoneLight", &root->transform());
    // Starts off, so a lit zone in the merge test can only come from the unit's own code.
    zone->SetActive(false);
    engine::GameObject* barHolder = w.CreateObject("BillBoard", &root->transform());
    engine::GameObject* barObject = w.CreateObject("HealthBar", &barHolder->transform());
    stats->healthBar = barObject->AddComponent<HealthBar>();
    stats->billBoard = barHolder->AddComponent<BillBoard>();
    stats->billBoard->modelTrans = &holder->transform();
    stats->billBoard->healthBarTrans = &barObject->transform();
    stats->modelParent = &holder->transform();
    stats->zoneLight = zone;
    // Made without a parent and handed over last through SetModel, once the stats, the holder and
    // the effects controller it carries are in place.
    engine::GameObject* model = w.CreateObject("Model");
    visual->visualFXController = model->AddComponent<VisualFXController>();
    stats->SetUpStats(health, 10, name, side, combat, 100, enemy);
    stats->inGrid = true;
    stats->SetModel(model);
    return stats;
  }

  gametest::GameWorld g;
  FakeBoard board;
};

// Melee keeps nine tenths: 100 becomes 90, and the maximum and the bar follow. The ranged unit
// keeps 100. The monster side also shows in the bar's sprite and the half turn.
TEST_F(CharacterStatsTest, MeleeHealthTakesTheFactorAndTheFirstFrameRegisters) {
  CharacterStats* melee = Unit("Hero_M_Lv1", CharacterType::Hero, CombatType::Melee, 100);
  CharacterStats* ranged = Unit("Monster_R_Lv1", CharacterType::Monster, CombatType::Range, 100);
  g.Step();
  EXPECT_EQ(melee->health, 90);
  EXPECT_EQ(melee->GetMaxHealth(), 90);
  EXPECT_EQ(ranged->health, 100);
  EXPECT_FLOAT_EQ(melee->healthBar->maxValue, 90);
  EXPECT_EQ(ranged->healthBar->spriteIndex, 1);
  EXPECT_NEAR(ranged->transform().EulerAngles().y, 180, 0.01);
  EXPECT_EQ(board.herosInMatch, std::vector<CharacterStats*>{melee});
  EXPECT_EQ(board.monstersInMatch, std::vector<CharacterStats*>{ranged});
  // A destroyed unit has to leave the list, or the board would keep a pointer to a dead object.
  g.world->Destroy(&ranged->gameObject());
  g.Step();
  EXPECT_TRUE(board.monstersInMatch.empty());
}

TEST_F(CharacterStatsTest, AHitOnAMonsterPaysItsRemainingHealthAndKillsIt) {
  // Ranged, so the health stays exactly 30; the melee factor would make it 27.
  CharacterStats* m = Unit("Monster_M_Lv1", CharacterType::Monster, CombatType::Range, 30);
  g.Step();
  // From zero, the balance equals what the hits paid.
  g.gm->SetPlayerMoney(0);
  std::vector<double> earned;
  std::vector<int> monsterHits, unitHits;
  auto s1 = EvenManager::OnEarnCoinByHitMonster(*g.world).Subscribe([&](double c) { earned.push_back(c); });
  auto s2 = EvenManager::OnTakeDamegeMonster(*g.world).Subscribe([&](int d) { monsterHits.push_back(d); });
  auto s3 = m->OnTakeDamege.Subscribe([&](int d) { unitHits.push_back(d); });
  int deaths = 0;
  auto s4 = m->OnDeath.Subscribe([&] { ++deaths; });

  // Damage is cut to the health left before it is paid or reported: 50 against 30 gives 30 coins,
  // and both damage events carry 30, not 50.
  m->TakeDamege(50);
  EXPECT_EQ(g.gm->PlayerMoney(), 30);
  EXPECT_EQ(earned, std::vector<double>{30.0});
  EXPECT_EQ(monsterHits, std::vector<int>{30});
  EXPECT_EQ(unitHits, std::vector<int>{30});
  EXPECT_TRUE(m->isDeath);
  EXPECT_EQ(m->health, 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(board.monsterChecks, 1);
  EXPECT_FALSE(m->healthBar->isOn);
  EXPECT_EQ(m->GetComponent<CharacterVisual>()->visualFXController->color, (engine::Color{0.25f, 0.25f, 0.28f, 1}));

  m->TakeDamege(10);  // dead: ignored
  m->Healing(10);
  EXPECT_EQ(g.gm->PlayerMoney(), 30);
  EXPECT_EQ(m->health, 0);
  // An ignored hit raises no event either.
  EXPECT_EQ(unitHits.size(), 1u);
}

TEST_F(CharacterStatsTest, HitsAndHealsAfterTheMatchEndAreIgnored) {
  CharacterStats* m = Unit("Monster_M_Lv1", CharacterType::Monster, CombatType::Range, 100);
  g.Step();
  g.gm->SetPlayerMoney(0);
  m->TakeDamege(20);
  g.gm->matchEnd = true;
  m->TakeDamege(20);
  m->Healing(20);
  // The health alone would not show a hit and a heal that both went through, as 80 - 20 + 20 is 80
  // again. The money does: a second paid hit would make it 40.
  EXPECT_EQ(m->health, 80);
  EXPECT_EQ(g.gm->PlayerMoney(), 20);
}

TEST_F(CharacterStatsTest, HealingStopsAtMaximumHealth) {
  CharacterStats* h = Unit("Hero_R_Lv1", CharacterType::Hero, CombatType::Range, 100);
  g.Step();
  h->TakeDamege(5);
  // 95 + 20 would be 115; the result is held at the maximum of 100, and the bar shows the same.
  h->Healing(20);
  EXPECT_EQ(h->health, 100);
  EXPECT_FLOAT_EQ(h->healthBar->value, 100);
}

TEST_F(CharacterStatsTest, HeroHitsWithinATenthOfASecondGiveOneHaptic) {
  auto& felt = GameServices::Of(*g.world).Use<RecordingFeedback>();
  auto haptics = [&] { return static_cast<int>(felt.haptics.size()); };
  CharacterStats* h = Unit("Hero_R_Lv1", CharacterType::Hero, CombatType::Range, 1000);
  g.Step();
  h->TakeDamege(1);
  g.Step(3);  // 0.05 s
  h->TakeDamege(1);
  EXPECT_EQ(haptics(), 1);
  // Now 7 frames, about 0.117 s, after the first hit but only 4 frames, 0.067 s, after the second.
  // A haptic here shows that the tenth of a second runs from the last haptic given, not from the
  // last hit.
  g.Step(4);
  h->TakeDamege(1);
  EXPECT_EQ(haptics(), 2);
  g.gm->GetUserData().vibrateOn = false;
  // 10 frames are about 0.167 s, past the limit, so only the vibration setting can hold this
  // haptic back.
  g.Step(10);
  h->TakeDamege(1);
  EXPECT_EQ(haptics(), 2);
}

TEST_F(CharacterStatsTest, BossKeepsItsOverwrittenHealthAsMaximumAndStandsLarge) {
  CharacterStats* b = Unit("BlueBoss", CharacterType::Monster, CombatType::Melee, 100, EnemyType::Boss);
  // Set before the first frame. The melee factor must not touch it: the maximum stays 5000, not
  // 4500.
  b->SetBossPower(5000, 120);
  // The size is reached over time, so the frames here and below let the growth finish.
  g.Step(40);
  EXPECT_EQ(b->GetMaxHealth(), 5000);
  EXPECT_EQ(b->GetDamge(), 120);
  EXPECT_FLOAT_EQ(b->GetSize(), 4.0f);
  // The bar's scale is divided by the unit's size: 3 / 4 = 0.75 for the boss, 2.5 / 1.8, about
  // 1.39, for the hero below.
  EXPECT_FLOAT_EQ(b->billBoard->healthBarTrans->LocalScale().x, 3.0f / 4.0f);
  EXPECT_NEAR(b->billBoard->transform().LocalPosition().y, 4.0f, 1e-4);

  CharacterStats* u = Unit("Hero_M_Lv1", CharacterType::Hero, CombatType::Melee, 100);
  g.Step(30);
  EXPECT_FLOAT_EQ(u->GetSize(), 1.8f);
  EXPECT_FLOAT_EQ(u->billBoard->healthBarTrans->LocalScale().x, 2.5f / 1.8f);
}

// The marker needs a partner of the same name and a next level. The "Top" pair lacks the level and
// the lone hero the partner, so both stay dark.
TEST_F(CharacterStatsTest, EqualHeroesWithANextLevelShowTheMergeMarker) {
  CharacterStats* a = Unit("Hero_M_Lv3", CharacterType::Hero, CombatType::Melee, 100);
  CharacterStats* b = Unit("Hero_M_Lv3", CharacterType::Hero, CombatType::Melee, 100);
  CharacterStats* top1 = Unit("Top", CharacterType::Hero, CombatType::Melee, 100);
  CharacterStats* top2 = Unit("Top", CharacterType::Hero, CombatType::Melee, 100);
  CharacterStats* lone = Unit("Hero_R_Lv2", CharacterType::Hero, CombatType::Range, 100);
  g.Step(2);  // first frames, then the end-of-frame OnHeroSpawn
  EXPECT_TRUE(a->zoneLight->ActiveSelf());
  EXPECT_TRUE(b->zoneLight->ActiveSelf());
  EXPECT_FALSE(top1->zoneLight->ActiveSelf());
  EXPECT_FALSE(top2->zoneLight->ActiveSelf());
  EXPECT_FALSE(lone->zoneLight->ActiveSelf());
  // The start of the game puts the markers out and turns the health bars on.
  EvenManager::OnGameStarted(*g.world).Raise();
  EXPECT_FALSE(a->zoneLight->ActiveSelf());
  EXPECT_TRUE(a->healthBar->isOn);
}

// The bar clears the model's head at its grown size and turns to the camera the looks show, none being
// bound.
TEST_F(CharacterStatsTest, BarRidesAboveTheHeadPointAndFacesTheMainCamera) {
  engine::World& w = *g.world;
  engine::GameObject* camGo = w.CreateObject("Main Camera");
  camGo->transform().SetPosition({0, 30, -20});
  GameServices::Of(w).Use<RecordingLooks>().viewer = &camGo->transform();
  CharacterStats* u = Unit("Hero_M_Lv1", CharacterType::Hero, CombatType::Melee, 100);
  // Takes the place of the plain model from Unit, which has no head point.
  engine::GameObject* model = w.CreateObject("Model");
  engine::GameObject* head = w.CreateObject("HealthBarPoint", &model->transform());
  head->transform().SetLocalPosition({0, 1.6f, 0});
  model->AddComponent<ModelInfor>()->healthBarPoint = &head->transform();
  u->SetModel(model);
  g.Step(30);  // grown to 1.8
  EvenManager::OnGameStarted(*g.world).Raise();
  g.Step();
  const engine::Vec3 bar = u->billBoard->transform().Position();
  // The head point grows with the model: 1.6 x 1.8 = 2.88, plus the clearance.
  EXPECT_NEAR(bar.y, 1.6f * 1.8f + BillBoard::kHeadClearance, 1e-3);
  // A dot product above 0.999 allows about 2.6 degrees between the two directions.
  EXPECT_GT(engine::Vec3::Dot(u->billBoard->transform().Forward(), engine::Vec3{0, 30, -20}.Normalized()), 0.999f);
  EXPECT_TRUE(u->healthBar->gameObject().ActiveInHierarchy());
}

TEST_F(CharacterStatsTest, ANewHeroKindIsRecordedOnceWhenTheScreensListen) {
  // A reference into the live user data, so the later checks see what the units add.
  auto& bought = g.gm->GetUserData().purchasedHero;
  bought = std::vector<NullableString>{"Hero_M_Lv1"};
  Unit("Hero_M_Lv5", CharacterType::Hero, CombatType::Melee, 100);
  g.Step(2);
  EXPECT_EQ(bought->size(), 1u) << "no listener: nothing recorded";

  std::vector<std::string> shown;
  auto sub = EvenManager::OnPurchasedNewHero(*g.world).Subscribe([&](const std::string& n) { shown.push_back(n); });
  Unit("Hero_M_Lv5", CharacterType::Hero, CombatType::Melee, 100);
  Unit("Hero_M_Lv1", CharacterType::Hero, CombatType::Melee, 100);
  g.Step(2);
  // Lv1 was already in the list, so only Lv5 is announced, and it is appended behind the old
  // entry.
  EXPECT_EQ(shown, std::vector<std::string>{"Hero_M_Lv5"});
  EXPECT_EQ(*bought, (std::vector<NullableString>{"Hero_M_Lv1", "Hero_M_Lv5"}));
}

TEST_F(CharacterStatsTest, AHitBlinksTheModelAndFadesBack) {
  CharacterStats* h = Unit("Hero_R_Lv1", CharacterType::Hero, CombatType::Range, 100);
  g.Step();
  VisualFXController* fx = h->GetComponent<CharacterVisual>()->visualFXController;
  h->TakeDamege(1);
  EXPECT_EQ(fx->color, (engine::Color{10, 10, 10, 10}));
  // 21 frames, enough for the blink to fade out.
  g.StepSeconds(0.35f);
  EXPECT_EQ(fx->color, engine::Color::White());

  // A level-up flash is brighter and a little longer, keeping the alpha.
  std::vector<engine::Color> seen;
  fx->applyColor = [&](engine::Color c) { seen.push_back(c); };
  fx->PlayLevelUpFX();
  ASSERT_FALSE(seen.empty());
  // No frame has run since the call, so the first colour is applied inside PlayLevelUpFX itself.
  EXPECT_EQ(seen.front(), (engine::Color{3, 3, 3, 1}));
  g.StepSeconds(0.3f);
  EXPECT_GT(fx->color.r, 1.0f) << "still flashing";
  // The flash still shows after 18 frames (0.3 s) and is over after 30 (0.5 s).
  g.StepSeconds(0.2f);
  EXPECT_EQ(fx->color, engine::Color::White());
}

}  // namespace
