/*
 * Checks what buying a unit or using a skill does to a running battle. The tests open a
 * BattleScene with chosen heroes and monsters, set money or free buys on the profile, and attach
 * the button or skill component to objects they create themselves. They then trigger the action
 * and compare the player's money, the profile counters, the board and the labels with worked
 * values. Frames are stepped after a button is created and again after a sale, before labels and
 * board are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BuyArcherBtn.h"
#include "game/board/BuyWarriorBtn.h"
#include "game/board/MatchShop.h"
#include "game/scenes/ElectricBallSkill.h"
#include "game/scenes/MeteoriteSkill.h"
#include "game/combat/SkillManager.h"
#include "game/combat/SkillTemplates.h"
#include "tests/game/battle/BattleScene.h"

namespace {

using battletest::BattleScene;
using battletest::Placed;

// Gives a buy button the labels and groups its fields point to, since no authored scene fills them
// here. Btn can be any component with these field names, which lets the warrior and archer buttons
// share it.
template <class Btn>
struct ButtonParts {
  explicit ButtonParts(engine::World& w) {
    engine::GameObject* root = w.CreateObject(typeid(Btn).name());
    btn = root->AddComponent<Btn>();
    btn->priceTxt = w.CreateObject("Price", &root->transform())->AddComponent<engine::ui::Text>();
    btn->priceGroup = w.CreateObject("PriceGroup", &root->transform());
    btn->freeAdsGroup = w.CreateObject("FreeAds", &root->transform());
    btn->offBtn = w.CreateObject("Off", &root->transform());
    btn->numFreeHolder = w.CreateObject("FreeBadge", &root->transform());
    // The number hangs under the badge and not under the button's root, so it belongs to the part
    // that is switched on and off as numFreeHolder.
    engine::GameObject* num = w.CreateObject("FreeNum", &btn->numFreeHolder->transform());
    btn->numFreeTxt = num->AddComponent<engine::ui::Text>();
  }
  std::string Price() const { return btn->priceTxt->GetText(); }
  Btn* btn;
};

// Lists all 15 hero cells row by row, so cell (x, y) has index y * 5 + x: index 12 is (2, 2). Row
// 2 gets the melee name, rows 0 and 1 the ranged one. Passing a ranged name for both leaves no
// warrior on the board.
std::vector<Placed> FullHeroSide(const std::string& melee, const std::string& ranged) {
  std::vector<Placed> out;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) out.push_back({y == 2 ? melee : ranged, x, y});
  return out;
}

// The two kinds are priced apart: one warrior bought for 200 leaves 800 of 1000 coins and doubles
// the warrior price to 400, while the archer price stays at 200.
TEST(BuyUnits, FreshPricesAndTheWarriorPriceAfterOneWarrior) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv1", 2, 4}});
  s.g.gm->SetPlayerMoney(1000);
  ButtonParts<BuyWarriorBtn> warrior(*s.g.world);
  ButtonParts<BuyArcherBtn> archer(*s.g.world);
  double announced = -1;
  auto sub = EvenManager::OnBuyMeleeUpdatePrice(*s.g.world).Subscribe([&](double v) { announced = v; });
  s.g.Step();
  EXPECT_EQ(warrior.Price(), "200");
  EXPECT_EQ(archer.Price(), "200");
  // The announced value is half the price on the button: 100 against 200 here, and 200 against 400
  // after the sale.
  EXPECT_EQ(announced, 100);
  warrior.btn->SellWarrior();
  s.g.Step(2);
  EXPECT_EQ(s.g.gm->PlayerMoney(), 800);
  ASSERT_NE(s.At(0, 2), nullptr) << "warriors fill the front row from the left";
  EXPECT_EQ(s.At(0, 2)->charName, "Hero_M_Lv1");
  EXPECT_EQ(warrior.Price(), "400");
  EXPECT_EQ(archer.Price(), "200");
  EXPECT_EQ(announced, 200);
  archer.btn->SellArcher();
  s.g.Step(2);
  ASSERT_NE(s.At(4, 0), nullptr) << "archers fill the back row from the right";
  EXPECT_EQ(s.At(4, 0)->charName, "Hero_R_Lv1");
}

// With no free cell, the buy raises the lowest warrior instead of adding one. The level 3 warrior
// at (2, 2) becomes level 4, the hero count stays at 15, and the price follows level 3 with three
// bought: 4400, which leaves 5600 of 10000.
TEST(BuyUnits, AFullBoardImprovesTheWeakestAndPricesItsLevel) {
  BattleScene s;
  auto heroes = FullHeroSide("Hero_M_Lv4", "Hero_R_Lv2");
  heroes[12].name = "Hero_M_Lv3";  // (2, 2)
  s.Open(heroes, {{"Monster_M_Lv1", 2, 4}});
  s.g.gm->GetUserData().wasBoughtWarrior = 3;
  s.g.gm->SetPlayerMoney(10000);
  ButtonParts<BuyWarriorBtn> warrior(*s.g.world);
  s.g.Step();
  EXPECT_EQ(warrior.btn->heroName, "Hero_M_Lv3");
  EXPECT_EQ(warrior.btn->price, 4400);
  warrior.btn->SellWarrior();
  s.g.Step(2);
  EXPECT_EQ(s.g.gm->PlayerMoney(), 5600);
  EXPECT_EQ(s.At(2, 2)->charName, "Hero_M_Lv4");
  EXPECT_EQ(s.mm->herosInMatch.size(), 15u);
  EXPECT_EQ(s.g.gm->GetUserData().wasBoughtWarrior, 4);
}

// With the hero rows full and nothing of the kind to improve, a buy takes nothing and says why.
TEST(BuyUnits, ABuyThatPlacesNothingTakesNothingAndSaysWhy) {
  struct Case {
    const char* melee;
    const char* ranged;
    int freeWarriors;
    const char* says;
  };
  // The first and third boards hold only ranged heroes, so there is no warrior at all; the second
  // has five warriors that are already at level 18. The third also holds a free buy, which must
  // survive the refused attempt.
  for (const Case& c : {Case{"Hero_R_Lv2", "Hero_R_Lv2", 0, "no warrior to improve"},
                        Case{"Hero_M_Lv18", "Hero_R_Lv2", 0, "every warrior is at the top level"},
                        Case{"Hero_R_Lv2", "Hero_R_Lv2", 1, "no warrior to improve"}}) {
    SCOPED_TRACE(std::string(c.melee) + " free " + std::to_string(c.freeWarriors));
    BattleScene s;
    s.Open(FullHeroSide(c.melee, c.ranged), {{"Monster_M_Lv1", 2, 4}});
    s.g.gm->SetPlayerMoney(100000);
    s.g.gm->GetUserData().numFreeWarrior = c.freeWarriors;
    std::vector<std::string> notices;
    auto sub = GameManager::OnNotice(*s.g.world).Subscribe([&](const std::string& t) { notices.push_back(t); });
    ButtonParts<BuyWarriorBtn> warrior(*s.g.world);
    s.g.Step();
    warrior.btn->SellWarrior();
    s.g.Step(2);
    // A refused buy must leave the money, the bought counter and the free buys as they were, and
    // raise exactly one notice.
    EXPECT_EQ(s.g.gm->PlayerMoney(), 100000);
    EXPECT_EQ(s.g.gm->GetUserData().wasBoughtWarrior, 0);
    EXPECT_EQ(s.g.gm->GetUserData().numFreeWarrior, c.freeWarriors);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(c.says), std::string::npos) << notices[0];
  }
}

// The 50 coins would not pay the usual 200, so the unit can only come from the free buy. Using it
// lowers numFreeWarrior to 0 but leaves wasBoughtWarrior at 0, which is why the next price is
// still the starting 200.
TEST(BuyUnits, AFreeUnitCostsNothingAndIsNotCounted) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 2}}, {{"Monster_M_Lv1", 2, 4}});
  s.g.gm->GetUserData().numFreeWarrior = 1;
  s.g.gm->SetPlayerMoney(50);
  ButtonParts<BuyWarriorBtn> warrior(*s.g.world);
  s.g.Step();
  EXPECT_EQ(warrior.Price(), "0");
  EXPECT_TRUE(warrior.btn->numFreeHolder->ActiveSelf());
  EXPECT_FALSE(warrior.btn->offBtn->ActiveSelf());
  warrior.btn->SellWarrior();
  s.g.Step(2);
  EXPECT_EQ(s.g.gm->PlayerMoney(), 50);
  EXPECT_EQ(s.g.gm->GetUserData().wasBoughtWarrior, 0);
  EXPECT_EQ(s.g.gm->GetUserData().numFreeWarrior, 0);
  EXPECT_FALSE(warrior.btn->numFreeHolder->ActiveSelf());
  EXPECT_EQ(s.mm->herosInMatch.size(), 2u);
  EXPECT_EQ(warrior.Price(), "200");
  EXPECT_TRUE(warrior.btn->offBtn->ActiveSelf()) << "50 coins and no advertisement";
  // A ready advertisement replaces both the price and the off state, although 50 coins are still
  // too few.
  warrior.btn->SetRewardAdsReady(true);
  EXPECT_TRUE(warrior.btn->freeAdsGroup->ActiveSelf());
  EXPECT_FALSE(warrior.btn->priceGroup->ActiveSelf());
  EXPECT_FALSE(warrior.btn->offBtn->ActiveSelf());
  warrior.btn->SellWarrior();  // no ad service: nothing happens
  s.g.Step(2);
  EXPECT_EQ(s.mm->herosInMatch.size(), 2u);
}

TEST(BuyUnits, PriceTableAndRewardPlacement) {
  // Each row is level, units bought so far, price. The price depends on both: level 1 goes from
  // 200 to 400 after one buy, and level 2 starts at 600.
  for (auto [level, bought, price] : {std::tuple{1, 0, 200.0}, {1, 1, 400.0}, {3, 3, 4400.0}, {2, 0, 600.0}})
    EXPECT_EQ(MatchShop::PriceFor(level, bought), price) << level << " " << bought;
  BattleScene s;
  // The hero at (4, 0) takes the cell where archers start, so the two rewarded ones must move on
  // to (3, 0) and (2, 0), and (1, 0) stays empty.
  s.Open({{"Hero_M_Lv1", 4, 0}}, {{"Monster_M_Lv1", 2, 4}});
  MatchShop::SpawnWithNum(*s.mm, "Hero_R_Lv2", 2);
  s.g.Step(2);
  ASSERT_TRUE(s.At(3, 0) && s.At(2, 0));
  EXPECT_EQ(s.At(3, 0)->charName, "Hero_R_Lv2");
  EXPECT_EQ(s.At(2, 0)->charName, "Hero_R_Lv2");
  EXPECT_EQ(s.At(1, 0), nullptr);
}

// The damage is a third of the maximum, rounded down: 100 loses 33, 50 loses 16 and 7 loses 2. The
// player earns the same amounts, 51 coins in total.
TEST(Skills, TheMeteorTakesAThirdOfEveryLivingMonstersMaximum) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 0}}, {{"Monster_M_Lv1", 0, 6}, {"Monster_M_Lv1", 2, 6}, {"Monster_M_Lv1", 4, 6}, {"Monster_M_Lv1", 4, 4}});
  const int maxes[] = {100, 50, 7, 90};
  for (int i = 0; i < 4; ++i) s.mm->monstersInMatch[i]->health = s.mm->monstersInMatch[i]->maxHealth = maxes[i];
  // The fourth monster is already dead. Were it still counted, its maximum of 90 would add 30
  // coins and break the sum below.
  s.mm->monstersInMatch[3]->health = 0;
  s.mm->monstersInMatch[3]->isDeath = true;
  auto* skills = s.g.world->CreateObject("SkillManager")->AddComponent<SkillManager>();
  skills->projectiles = {SkillTemplates::Meteor()};
  skills->spawnPosition = {0, 25, -20};
  engine::GameObject* aim = s.g.world->CreateObject("Aim");
  skills->target = &aim->transform();
  // This call comes before isInGame is set and must have no effect; the same call after the flag
  // is set creates the meteor.
  skills->MeteoriteAttack();
  s.g.Step();
  EXPECT_EQ(s.g.world->Find("Meteor"), nullptr) << "no meteor before the battle";
  s.g.gm->isInGame = true;
  const double money = s.g.gm->PlayerMoney();
  skills->MeteoriteAttack();
  ASSERT_NE(s.g.world->Find("Meteor"), nullptr);
  s.g.StepSeconds(4);
  EXPECT_EQ(s.g.world->Find("Meteor"), nullptr);
  EXPECT_EQ(s.mm->monstersInMatch[0]->health, 67);
  EXPECT_EQ(s.mm->monstersInMatch[1]->health, 34);
  EXPECT_EQ(s.mm->monstersInMatch[2]->health, 5);
  EXPECT_EQ(s.mm->monstersInMatch[3]->health, 0);
  EXPECT_EQ(s.g.gm->PlayerMoney(), money + 33 + 16 + 2);
}

// Follows one button through a full round: the last charge is spent, the advertisement marker
// appears, clicks are ignored during the cooldown, and a later click spends a charge again.
TEST(Skills, HealAndButtonChargesCooldownAndTheAdvertisementMarker) {
  BattleScene s;
  s.Open({{"Hero_M_Lv1", 2, 0}, {"Hero_M_Lv1", 3, 0}}, {{"Monster_M_Lv1", 2, 6}});
  auto* skills = s.g.world->CreateObject("SkillManager")->AddComponent<SkillManager>();
  (void)skills;
  CharacterStats* a = s.mm->herosInMatch[0];
  CharacterStats* b = s.mm->herosInMatch[1];
  // The heal is a third of the maximum, here 30. The first hero goes from 10 to 40; the second
  // would reach 110 from 80 and is held at its maximum of 90.
  a->maxHealth = b->maxHealth = 90;
  a->health = 10;
  b->health = 80;
  s.g.gm->MatchStarted();
  s.g.gm->SetNumElectricBallSkill(1);
  engine::GameObject* go = s.g.world->CreateObject("HealButton");
  auto* btn = go->AddComponent<ElectricBallSkill>();
  btn->amountTxt = s.g.world->CreateObject("Amount", &go->transform())->AddComponent<engine::ui::Text>();
  btn->coolDownTxt = s.g.world->CreateObject("CoolDown", &go->transform())->AddComponent<engine::ui::Text>();
  btn->fillImg = s.g.world->CreateObject("Fill", &go->transform())->AddComponent<engine::ui::Image>();
  btn->adsImg = s.g.world->CreateObject("Ads", &go->transform());
  s.g.Step();
  EXPECT_EQ(btn->amountTxt->GetText(), "1");
  EXPECT_FALSE(btn->adsImg->ActiveSelf());
  btn->OnClick();
  EXPECT_EQ(a->health, 40);
  EXPECT_EQ(b->health, 90);
  EXPECT_EQ(s.g.gm->NumElectricBallSkill(), 0);
  EXPECT_TRUE(btn->adsImg->ActiveSelf());
  EXPECT_TRUE(btn->inCoolDown);
  s.g.Step();
  EXPECT_EQ(btn->coolDownTxt->GetText(), "5");
  s.g.gm->SetNumElectricBallSkill(3);
  btn->OnClick();  // ignored while cooling
  EXPECT_EQ(s.g.gm->NumElectricBallSkill(), 3);
  // Together with the frame stepped above, about 2.07 of the 5 seconds have passed. Some 2.93
  // remain, and the label shows 3.
  s.g.StepSeconds(2.05f);
  EXPECT_EQ(btn->coolDownTxt->GetText(), "3");
  s.g.StepSeconds(3);
  EXPECT_FALSE(btn->inCoolDown);
  EXPECT_EQ(btn->coolDownTxt->GetText(), "");
  EXPECT_NEAR(btn->fillImg->FillAmount(), 0, 1e-3f);
  btn->OnClick();
  EXPECT_EQ(s.g.gm->NumElectricBallSkill(), 2);
  // The charge count lives in the profile file.
  s.g.NewScene();
  EXPECT_EQ(s.g.gm->GetUserData().numElectricBallSkill, 2);
}

}  // namespace
