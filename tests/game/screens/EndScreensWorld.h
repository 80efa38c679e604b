#pragma once
// A small world for the end-of-level screens: a game manager on a profile in a temporary folder, the
// router, the end screens on a canvas, and an advertisement service whose answers the test scripts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/AdServices.h"
#include "game/scenes/MainScreens.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/EndScreens.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameWinUIHandler.h"
#include "game/screens/LoseRunnerUIHandler.h"
#include "game/screens/HaveKeyUIController.h"
#include "game/screens/OpenChestUIHandler.h"
#include "tests/game/scene/SceneWorld.h"

namespace endtest {

// Interstitials and rewarded advertisements with scripted readiness and outcome; records every request.
class ScriptedAds : public IMediationAds {
 public:
  bool rewardedReady = true;
  bool watchToEnd = true;  // false: closed early, the failure callback runs
  bool interstitialReady = true;
  std::vector<std::string> rewardedPlacements;
  std::vector<std::string> interstitialPlacements;

  bool IsInitialized() const override { return true; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  bool IsRewardedReady() const override { return rewardedReady; }
  bool IsShowingNormalAd() const override { return false; }
  // The collapsible banner's requests, with the game time of each.
  const engine::Time* clock = nullptr;
  std::vector<std::pair<std::string, double>> banner;
  void ReshowCollapeBanner() override { banner.emplace_back("reshow", clock->Elapsed()); }
  void DestroyCollapBanner() override { banner.emplace_back("destroy", clock->Elapsed()); }
  bool ShowInterstitial(const std::string& placement) override {
    interstitialPlacements.push_back(placement);
    return true;
  }
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail, const std::string& placement) override {
    rewardedPlacements.push_back(placement);
    if (watchToEnd) {
      if (success) success();
    } else if (fail) {
      fail();
    }
  }
};

class EndScreensWorld : public scenetest::SceneWorld {
 public:
  EndScreensWorld() : SceneWorld("mr_end", 11) {}
  ~EndScreensWorld() { world.reset(); }  // before the advertisements it was given

  // Saves the profile the next Open() starts from.
  void Write(int gameIndex, double money, int keys, int wasBoughtWarrior = 0) {
    UserData d = GameUtility::LoadPlayerData();
    d.gameIndex = gameIndex;
    d.playerMoney = money;
    d.numKey = keys;
    d.wasBoughtWarrior = wasBoughtWarrior;
    ASSERT_TRUE(GameUtility::SavePlayerData(d));
  }
  static UserData Saved() { return GameUtility::LoadPlayerData(); }

  void Open() {
    gm = &OpenWorld([this](engine::World& w) {
      AdServices::Of(w).mediation = &ads;
      ads.clock = &engine::Time::Of(w);
    });
    engine::GameObject* canvas = world->CreateObject("MainCanvas");
    canvas->SetLayer(engine::ui::kUiLayer);
    canvas->AddComponent<engine::ui::Canvas>();
    router = MainScreens::Build(*world, *canvas);
    parts.endGame = dynamic_cast<EndGameUIHandler*>(router->endGameUIHandler);
    parts.win = parts.endGame->gameWinUIHandler;
    parts.lose = parts.endGame->gameLoseUIHandler;
    parts.chest = dynamic_cast<OpenChestUIHandler*>(router->openChestUIHandler);
    loseRunner = dynamic_cast<LoseRunnerUIHandler*>(router->loseRunnerUIHandler);
    parts.haveKey = canvas->GetComponentInChildren<HaveKeyUIController>(true);
    interAdsPlayed = GamePlayUIController::OnInterAdsPlay(*world).Subscribe([this] { ++interAdsRaised; });
    Step(3);
  }

  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // Steps until `done` holds, at most `limit` seconds; false if it never did.
  bool Until(const std::function<bool()>& done, float limit = 20) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // The battle just ended: won (the index already advanced, as the match outcome does) or lost.
  void EndBattle(bool won) {
    gm->matchEnd = true;
    gm->playerIsWinner = won;
    gm->lastGameIsLose = !won;
    if (won) gm->SetGameIndex(gm->GameIndex() + 1);
    parts.endGame->TurnOn();
  }

  GameManager* gm = nullptr;
  GamePlayUIController* router = nullptr;
  EndScreenParts parts;
  LoseRunnerUIHandler* loseRunner = nullptr;
  ScriptedAds ads;
  int interAdsRaised = 0;
  engine::Subscription interAdsPlayed;
};

}  // namespace endtest
