#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/ads/RecordingMediationSdk.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "game/core/AdServices.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/feedback/Vibration.h"
#include "game/services/AdsController.h"

using engine::services::Haptics;
using engine::services::RecordingHaptics;

namespace {

// Interstitials always ready; records the placements it was asked to show.
struct CountingAds : IMediationAds {
  bool IsInitialized() const override { return true; }
  bool IsInterstitialReady() const override { return true; }
  bool IsRewardedReady() const override { return true; }
  bool IsShowingNormalAd() const override { return false; }
  bool ShowInterstitial(const std::string& placement) override {
    placements.push_back(placement);
    return true;
  }
  void ShowRewardedAd(std::function<void()>, std::function<void()>, const std::string&) override {}
  std::vector<std::string> placements;
};

// Two worlds alive at once (a test beside the game, a tool beside a run) keep their own ads and haptics:
// the ad controller made in the second world does not take the first world's requests, and each world
// feels only its own vibrations, also once the other is gone.
TEST(TwoWorlds, KeepTheirOwnAdsAndHaptics) {
  engine::Preferences::SetAutoSave(false);
  engine::Preferences::DeleteAll();
  engine::Time::Reset();
  GameUtility::SetPersistentDataPath(::testing::TempDir());

  auto first = std::make_unique<engine::World>();
  auto* gm = first->CreateObject("GameManager")->AddComponent<GameManager>();
  gm->SetEnabled(false);
  CountingAds firstAds;
  AdServices::Of(*first).mediation = &firstAds;
  auto firstFeltOwned = std::make_unique<RecordingHaptics>();
  RecordingHaptics* firstFelt = firstFeltOwned.get();
  Haptics::Use(*first, std::move(firstFeltOwned));

  auto second = std::make_unique<engine::World>();
  engine::ads::RecordingMediationSdk sdk;
  auto* controller = second->CreateObject("Ads")->AddComponent<AdsController>();
  controller->sdk = &sdk;
  auto secondFeltOwned = std::make_unique<RecordingHaptics>();
  RecordingHaptics* secondFelt = secondFeltOwned.get();
  Haptics::Use(*second, std::move(secondFeltOwned));

  EXPECT_EQ(AdServices::Of(*second).mediation, controller);
  EXPECT_EQ(AdServices::Of(*first).mediation, &firstAds);
  EXPECT_TRUE(gm->ShowInterAds("first"));
  EXPECT_EQ(firstAds.placements, std::vector<std::string>{"first"});
  EXPECT_EQ(sdk.Count("ShowInterstitial"), 0);

  second->Step(1.0f / 60);
  Vibration::Vibrate(120L);
  first->Step(1.0f / 60);
  Vibration::Vibrate(80L);
  ASSERT_EQ(firstFelt->Records().size(), 1u);
  ASSERT_EQ(secondFelt->Records().size(), 1u);
  EXPECT_EQ(firstFelt->Records()[0].milliseconds, 80);
  EXPECT_EQ(secondFelt->Records()[0].milliseconds, 120);

  second.reset();
  first->Step(1.0f / 60);
  EXPECT_EQ(Haptics::Current(), firstFelt);
  EXPECT_EQ(AdServices::Of(*first).mediation, &firstAds) << "the second controller leaving takes nothing of the first";
  first.reset();
  EXPECT_EQ(Haptics::Current(), nullptr);
}

}  // namespace
