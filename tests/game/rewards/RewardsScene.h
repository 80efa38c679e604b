/*
 * Writes a profile to disk, starts the main scene on it and lets a test drive it by button name
 * and simulated seconds. Open comes first: it patches the saved data, loads the scene and fills
 * the clock pointer that tests move afterwards. Rewarded ads end inside the call that shows them,
 * so their result can be checked right after a press. Tests compare two views of the state, the
 * running game through Gm and the file through Saved.
 */
#pragma once
// The real main scene with the reward panels, a clock the test sets and rewarded ads whose outcome the
// test scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/AdServices.h"
#include "game/core/DailyClock.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/rewards/RewardBoard.h"
#include "game/screens/GameStartUIHandler.h"
#include "tests/game/screens/ScreensScene.h"

namespace rewardtest {

class ScriptedAds : public IMediationAds {
 public:
  bool ready = true;
  bool watchToEnd = true;
  // Ads shown so far, in order, including those that were not watched to the end.
  std::vector<std::string> placements;

  bool IsInitialized() const override { return true; }
  bool IsInterstitialReady() const override { return false; }
  bool IsRewardedReady() const override { return ready; }
  bool IsShowingNormalAd() const override { return false; }
  bool ShowInterstitial(const std::string&) override { return false; }
  // The placement is recorded before a callback runs, and the callback runs before this returns.
  // Either callback may be empty.
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail, const std::string& placement) override {
    placements.push_back(placement);
    if (watchToEnd) {
      if (success) success();
    } else if (fail) {
      fail();
    }
  }
};

// 5 January 2027, 23:59:00 local.
inline uint64_t T0() { return *DailyClock::ParseLocal("2027-01-05T23:59:00"); }
// Negative seconds work too: the cast wraps and the unsigned sum wraps back, so -86400 gives the
// moment one day earlier.
inline uint64_t Plus(uint64_t t, int64_t seconds) { return t + static_cast<uint64_t>(seconds * DailyClock::kTicksPerSecond); }

struct Profile {
  int level = 5;
  std::vector<std::tuple<std::string, int, int>> heroes = {{"Hero_M_Lv1", 2, 2}};
  double money = 1000;
  // Both times default to a moment long past, so claims and the free spin are open unless a test
  // sets them.
  uint64_t lastRewardWeekTime = UserData::kTicks2001;
  uint64_t lastSpinTime = UserData::kTicks2001;
  int lastDay = -1;
  std::vector<std::string> purchased;  // added to the new profile's three
  std::vector<std::string> unseen;     // kinds on the saved board never seen before
};

class RewardsScene {
 public:
  RewardsScene() {
    s.h.onWorld = [this](engine::World& w) { AdServices::Of(w).mediation = &ads; };
  }
  // Members are destroyed in reverse order, so ads would go before the world that holds a pointer
  // to it. The world is therefore ended first.
  ~RewardsScene() { s.h.world.reset(); }

  void Open(const Profile& p, uint64_t now) {
    s.h.WriteProfile(p.level, p.heroes);
    UserData d = GameUtility::LoadPlayerData();
    d.playerMoney = p.money;
    d.lastRewardWeekTime = p.lastRewardWeekTime;
    d.lastSpinTime = p.lastSpinTime;
    d.lastDay = p.lastDay;
    // The list is optional in the save data and must exist before names are added to it.
    if (!d.purchasedHero) d.purchasedHero.emplace();
    for (const auto& n : p.purchased) d.purchasedHero->push_back(NullableString(n));
    // Runs after the additions, so a name in both lists ends up not owned.
    std::erase_if(*d.purchasedHero, [&p](const NullableString& n) {
      return std::find(p.unseen.begin(), p.unseen.end(), std::string(n)) != p.unseen.end();
    });
    ASSERT_TRUE(GameUtility::SavePlayerData(d));
    s.Open([this, now] { clock = &GameServices::Of(*s.h.world).Use<SetClock>(now); });
    s.StepSeconds(0.5);
  }

  GameManager& Gm() const { return *GameManager::Instance(*s.h.world); }
  GamePlayUIController& Router() const { return s.Router(); }
  GameStartUIHandler& Start() const { return *s.Router().gameStartUIHandler; }
  void Press(const std::string& name) { s.Press(name); }
  void Step(double seconds) { s.StepSeconds(seconds); }
  // What the profile file holds now.
  static UserData Saved() { return GameUtility::LoadPlayerData(); }
  // The hero board has 5 x 3 = 15 cells, so what is not empty is a hero.
  int Heroes() const { return 15 - RewardBoard::EmptyHeroCells(*s.h.world); }

  screentest::ScreensScene s;
  ScriptedAds ads;
  SetClock* clock = nullptr;
};

}  // namespace rewardtest
