// The new-hero preview, the dictionary's cards, the bonus pack and the floating gift box.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/board/MatchManager.h"
#include "game/core/ArrayUtility.h"
#include "game/rewards/BonusPackUIHandler.h"
#include "game/rewards/CharacterCad.h"
#include "game/rewards/DictionaryUIHandler.h"
#include "game/rewards/GiftBox.h"
#include "game/rewards/PreviewNewHeroUIHandler.h"
#include "game/rewards/RewardBoard.h"
#include "game/run/ZuboMasterManager.h"
#include "tests/game/rewards/RewardsScene.h"

namespace {

using namespace rewardtest;

PreviewNewHeroUIHandler& Preview(RewardsScene& r) {
  return *static_cast<PreviewNewHeroUIHandler*>(r.Router().previewNewHeroUIHandler);
}
DictionaryUIHandler& Dictionary(RewardsScene& r) { return *static_cast<DictionaryUIHandler*>(r.Start().dictionaryUIHandler); }
BonusPackUIHandler& Bonus(RewardsScene& r) { return *static_cast<BonusPackUIHandler*>(r.Router().bonusPackUIHandler); }

// Finds a card by the hero name it stands for, or gives nullptr when there is none, so callers
// must check before use.
CharacterCad* Card(RewardsScene& r, const std::string& name) {
  for (CharacterCad* c : Dictionary(r).characterCads)
    if (c->heroList == name) return c;
  return nullptr;
}

TEST(HeroPreview, TheFirstHeroOfAKindOpensThePreviewOnceAndItsAdPaysTheWarriorPrice) {
  RewardsScene r;
  r.Open({}, T0());
  RewardBoard::Place(*r.s.h.world, "Hero_M_Lv3", 1);
  r.Step(0.5);
  ASSERT_TRUE(Preview(r).IsOpen());
  EXPECT_EQ(Preview(r).nameTxt->GetText(), "Warrior Lv 3");
  EXPECT_EQ(Preview(r).damegeTxt->GetText(), "42");
  EXPECT_EQ(Preview(r).healthTxt->GetText(), "520");
  // The offer is 200 for this level-5 profile, so the ad below brings the saved money from 1000 to
  // 1200.
  EXPECT_EQ(Preview(r).reward, 200);
  // The kind is recorded as owned when the preview opens, before the ad is watched. Closing the
  // preview without claiming therefore would not bring it back.
  EXPECT_TRUE(ArrayUtility::IsContain(r.Saved().purchasedHero, "Hero_M_Lv3"));
  r.Press("PreviewClaimBtn");
  EXPECT_EQ(r.ads.placements, std::vector<std::string>{"OnGiveRewardNewHero"});
  EXPECT_EQ(r.Saved().playerMoney, 1200);
  r.Step(1);
  EXPECT_FALSE(Preview(r).IsOpen());
  RewardBoard::Place(*r.s.h.world, "Hero_M_Lv3", 1);
  RewardBoard::Place(*r.s.h.world, "Hero_M_Lv2", 1);  // owned from the start
  r.Step(0.5);
  EXPECT_FALSE(Preview(r).IsOpen()) << "once per kind";
}

// A saved board holding a kind never seen before waits for the board: no preview over the run, and the
// preview (and the kind owned) once the master has reached the goal.
TEST(HeroPreview, ANewKindOnTheSavedBoardWaitsForTheBoardPhase) {
  RewardsScene r;
  // Has to be set before Open, so that the scene starts with the run and not already at the board.
  r.s.h.skipRun = false;
  Profile p;
  p.heroes = {{"Hero_M_Lv3", 2, 0}};
  // Open removes this kind from the owned list after the profile is written. Without that, a hero
  // standing on the saved board could already count as owned and no preview would be due.
  p.unseen = {"Hero_M_Lv3"};
  r.Open(p, T0());
  ASSERT_NE(ZuboMasterManager::Instance(*r.s.h.world), nullptr);
  r.Step(1);
  EXPECT_FALSE(Preview(r).IsOpen()) << "over the run";
  // Not owned before it is shown: a level started over from the run offers it again.
  EXPECT_FALSE(ArrayUtility::IsContain(r.Saved().purchasedHero, "Hero_M_Lv3"));
  // Ends the run, which starts the board phase. The preview held back until now may open, and the
  // kind becomes owned with it.
  r.s.h.SkipRun();
  r.Step(1.5);
  ASSERT_TRUE(Preview(r).IsOpen());
  EXPECT_EQ(Preview(r).nameTxt->GetText(), "Warrior Lv 3");
  EXPECT_TRUE(ArrayUtility::IsContain(r.Saved().purchasedHero, "Hero_M_Lv3"));
}

TEST(Dictionary, OwnedCardsShowStatsOthersStayHiddenAndTheNewBadgeShowsOnce) {
  RewardsScene r;
  Profile p;
  // Owned but not yet looked at in the dictionary, which is the state that earns the new badge.
  // Hero_M_Lv1 belongs to the starting kinds and Hero_R_Lv9 is not owned, so neither shows one.
  p.purchased = {"Hero_M_Lv3"};
  r.Open(p, T0());
  r.Press("DictionaryBtn");
  r.Step(0.5);
  // Heroes not owned have cards too, so the count does not depend on the profile.
  EXPECT_EQ(Dictionary(r).characterCads.size(), 36u);
  CharacterCad* owned = Card(r, "Hero_M_Lv1");
  CharacterCad* fresh = Card(r, "Hero_M_Lv3");
  CharacterCad* hidden = Card(r, "Hero_R_Lv9");
  ASSERT_TRUE(owned && fresh && hidden);
  EXPECT_EQ(owned->healthTxt->GetText(), "130");
  EXPECT_FALSE(owned->IsNew());
  EXPECT_TRUE(fresh->IsNew());
  EXPECT_EQ(fresh->damegeTxt->GetText(), "42");
  EXPECT_TRUE(hidden->Hidden());
  EXPECT_EQ(hidden->healthTxt->GetText(), "???");
  EXPECT_FALSE(hidden->IsNew());
  EXPECT_TRUE(ArrayUtility::IsContain(r.Saved().lookedHero, "Hero_M_Lv3")) << "written at once";
  r.Press("DictionaryCloseBtn");
  r.Step(1);
  r.Press("DictionaryBtn");
  r.Step(0.5);
  // The card pointer from the first opening is used again, so the test relies on the cards
  // outliving a close and being updated, not rebuilt.
  EXPECT_FALSE(fresh->IsNew()) << "only the first opening";
  const UserData saved = r.Saved();
  // The second opening must not add the name again, or the saved list would grow with each visit.
  EXPECT_EQ(std::count(saved.lookedHero->begin(), saved.lookedHero->end(), NullableString("Hero_M_Lv3")), 1);
}

TEST(BonusPack, TheGiftBoxOffersEightWarriorPricesAndTheAdPaysThemOnceThroughTheCoinBurst) {
  RewardsScene r;
  r.Open({}, T0());
  auto* box = r.s.h.world->FindObjectOfType<GiftBox>();
  ASSERT_NE(box, nullptr);
  // 5 is the default level of the test profile, so the box must take its amount from the level
  // being played.
  EXPECT_EQ(box->reward, GiftBox::LevelReward(5));
  box->Tap();
  r.Step(0.5);
  ASSERT_TRUE(Bonus(r).IsOpen());
  EXPECT_EQ(Bonus(r).reward, 8 * 100) << "8 x the router's rounded warrior price";
  EXPECT_EQ(Bonus(r).rewardTxt->GetText(), "800");
  r.Press("BonusClaimBtn");
  // A second press while the coins fly must neither show another ad nor pay again: one placement,
  // and 1000 + 800 = 1800.
  r.Press("BonusClaimBtn");  // during the flight
  EXPECT_EQ(r.ads.placements, std::vector<std::string>{"OnGiveGiftBoxRewardCloudGiftBox"});
  EXPECT_EQ(r.Saved().playerMoney, 1800);
  r.Step(4);
  // The file had the full sum before the burst ended. The same total afterwards shows that the
  // landing coins are not added on top.
  EXPECT_EQ(r.Gm().PlayerMoney(), 1800);
  EXPECT_FALSE(Bonus(r).IsOpen());
}

TEST(BonusPack, AnAdNotWatchedPaysNothingAndTheStartScreenButtonOffersItsOwnAmount) {
  RewardsScene r;
  r.Open({}, T0());
  r.Press("GiftBoxBtn");
  r.Step(0.5);
  // This button uses another multiplier and another price than the floating box: 3 x 200 = 600
  // here against 8 x 100 = 800 there, at the same level.
  EXPECT_EQ(Bonus(r).reward, 3 * 200);
  r.ads.watchToEnd = false;
  r.Press("BonusClaimBtn");
  // The ad was started and so is recorded, though it was not watched to the end. The placement
  // name also tells the two ways into the pack apart.
  EXPECT_EQ(r.ads.placements, std::vector<std::string>{"OnGiveGiftBoxRewardScreenGiftBox"});
  r.Step(1);
  EXPECT_TRUE(Bonus(r).IsOpen());
  EXPECT_EQ(r.Gm().PlayerMoney(), 1000);
}

// The amount is 1.1^(level - 1) times a base, which is 12,000 at levels 2 and 5 and 24,000 at
// level 6. Level 5 gives 1.4641 x 12,000 = about 17,569, level 6 gives 1.61051 x 24,000 = about
// 38,652.
TEST(GiftBox, TheLevelFormula) {
  EXPECT_FLOAT_EQ(GiftBox::LevelReward(2), 1.1f * 12000);
  EXPECT_FLOAT_EQ(GiftBox::LevelReward(5), std::pow(1.1f, 4.0f) * 12000);
  EXPECT_FLOAT_EQ(GiftBox::LevelReward(6), std::pow(1.1f, 5.0f) * 24000);
}

}  // namespace
