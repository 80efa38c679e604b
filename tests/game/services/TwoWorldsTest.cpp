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

// Two worlds alive at once (a test beside the game, a tool beside a run) keep their own ads and haptics:
// the ad controller made in the second world does not take the first world's requests, and each world
// feels only its own vibrations, also once the other is gone.
// One world with a game manager (its start-up sequence off), an ad controller on a recording SDK,
// interstitials ready, and haptics that record.
struct Side {
  Side() {
    world = std::make_unique<engine::World>();
    gm = world->CreateObject("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);
    ads = world->CreateObject("Ads")->AddComponent<AdsController>();
    ads->sdk = &sdk;
    auto owned = std::make_unique<RecordingHaptics>();
    felt = owned.get();
    Haptics::Use(*world, std::move(owned));
  }
  void Step() { world->Step(1.0f / 60); }
  void Ready() {
    sdk.FinishInitialization();
    sdk.ready.insert(ads->interAdUnitId);
  }

  engine::ads::RecordingMediationSdk sdk;  // outlives the world
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
  AdsController* ads = nullptr;
  RecordingHaptics* felt = nullptr;
};

// Two worlds alive at once (a test beside the game, a tool beside a run) keep their own game manager,
// ads and haptics: each manager reaches its own world's ad controller, and each world feels only its
// own vibrations, also once the other is gone.
TEST(TwoWorlds, KeepTheirOwnAdsAndHaptics) {
  engine::Preferences::SetAutoSave(false);
  engine::Preferences::DeleteAll();
  GameUtility::SetPersistentDataPath(::testing::TempDir());

  Side first;
  first.Step();
  auto second = std::make_unique<Side>();
  second->Step();
  first.Ready();
  second->Ready();

  EXPECT_EQ(AdServices::Of(*first.world).mediation, first.ads);
  EXPECT_EQ(AdServices::Of(*second->world).mediation, second->ads);
  EXPECT_EQ(GameManager::Instance.In(*first.world), first.gm) << "the second manager does not replace the first";
  EXPECT_EQ(GameManager::Instance.In(*second->world), second->gm);
  EXPECT_TRUE(first.gm->ShowInterAds("first"));
  EXPECT_EQ(first.sdk.Count("ShowInterstitial"), 1);
  EXPECT_EQ(second->sdk.Count("ShowInterstitial"), 0);

  second->Step();
  Vibration::Vibrate(120L);
  first.Step();
  Vibration::Vibrate(80L);
  ASSERT_EQ(first.felt->Records().size(), 1u);
  ASSERT_EQ(second->felt->Records().size(), 1u);
  EXPECT_EQ(first.felt->Records()[0].milliseconds, 80);
  EXPECT_EQ(second->felt->Records()[0].milliseconds, 120);

  second.reset();
  first.Step();
  EXPECT_EQ(Haptics::Current(), first.felt);
  EXPECT_EQ(AdServices::Of(*first.world).mediation, first.ads) << "the second controller leaving takes nothing of the first";
  first.world.reset();
  EXPECT_EQ(Haptics::Current(), nullptr);
}

}  // namespace
