#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/ads/RecordingMediationSdk.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBot.h"
#include "game/core/AdServices.h"
#include "game/core/EvenManager.h"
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
    engine::Preferences::Of(*world).SetAutoSave(false);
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
  GameUtility::SetPersistentDataPath(::testing::TempDir());

  Side first;
  first.Step();
  auto second = std::make_unique<Side>();
  second->Step();
  first.Ready();
  second->Ready();

  EXPECT_EQ(AdServices::Of(*first.world).mediation, first.ads);
  EXPECT_EQ(AdServices::Of(*second->world).mediation, second->ads);
  EXPECT_EQ(GameManager::Instance(*first.world), first.gm) << "the second manager does not replace the first";
  EXPECT_EQ(GameManager::Instance(*second->world), second->gm);
  EXPECT_TRUE(first.gm->ShowInterAds("first"));
  EXPECT_EQ(first.sdk.Count("ShowInterstitial"), 1);
  EXPECT_EQ(second->sdk.Count("ShowInterstitial"), 0);

  second->Step();
  Vibration::Vibrate(*second->world, 120L);
  first.Step();
  Vibration::Vibrate(*first.world, 80L);
  ASSERT_EQ(first.felt->Records().size(), 1u);
  ASSERT_EQ(second->felt->Records().size(), 1u);
  EXPECT_EQ(first.felt->Records()[0].milliseconds, 80);
  EXPECT_EQ(second->felt->Records()[0].milliseconds, 120);

  second.reset();
  first.Step();
  EXPECT_EQ(Haptics::Of(*first.world), first.felt);
  EXPECT_EQ(AdServices::Of(*first.world).mediation, first.ads) << "the second controller leaving takes nothing of the first";
}

// Each world raises its own static events and keeps its own shared instances: a manager's money, a
// button's click and the board's game start reach only the listeners of the world they happen in.
TEST(TwoWorlds, RaiseTheirOwnEventsAndKeepTheirOwnInstances) {
  GameUtility::SetPersistentDataPath(::testing::TempDir());

  Side first;
  Side second;
  first.Step();
  second.Step();
  ASSERT_NE(AdsController::Instance(*first.world), nullptr);
  EXPECT_NE(AdsController::Instance(*first.world), AdsController::Instance(*second.world));
  EXPECT_EQ(AdsController::Instance(*second.world), second.ads);

  std::vector<double> moneyA, moneyB;
  int startsA = 0, startsB = 0, clicksA = 0, clicksB = 0;
  engine::Subscriptions subs;
  subs += GameManager::OnMoneyChange(*first.world).Subscribe([&](double v) { moneyA.push_back(v); });
  subs += GameManager::OnMoneyChange(*second.world).Subscribe([&](double v) { moneyB.push_back(v); });
  subs += EvenManager::OnGameStarted(*first.world).Subscribe([&] { ++startsA; });
  subs += EvenManager::OnGameStarted(*second.world).Subscribe([&] { ++startsB; });
  subs += engine::ui::Button::OnAnyClick(*first.world).Subscribe([&](engine::ui::Button&) { ++clicksA; });
  subs += engine::ui::Button::OnAnyClick(*second.world).Subscribe([&](engine::ui::Button&) { ++clicksB; });

  first.gm->SetPlayerMoney(300);
  second.gm->SetPlayerMoney(40);
  second.gm->SetPlayerMoney(50);
  EvenManager::OnGameStarted(*second.world).Raise();
  engine::ui::Button::OnAnyClick(*second.world).Raise(*second.world->CreateObject("Btn")->AddComponent<engine::ui::Button>());
  EXPECT_EQ(moneyA, std::vector<double>{300});
  EXPECT_EQ(moneyB, (std::vector<double>{40, 50}));
  EXPECT_EQ(startsA, 0);
  EXPECT_EQ(startsB, 1);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 1);
  EXPECT_TRUE(GameManager::OnCollectKey(*first.world).HasListeners()) << "each world's copy starts with the empty handler";
}

// Each world takes only the taps and keys fed to its own input: the same button at the same place in the
// other world stays unpressed, and the other world sees neither the touch nor the key.
TEST(TwoWorlds, TakeOnlyTheTapsAndKeysMeantForThem) {
  struct Side {
    engine::World world;
    int clicks = 0;
  };
  Side a, b;
  for (Side* s : {&a, &b}) {
    engine::Screen::Of(s->world).SetSize(1080, 1920);
    engine::ui::UiSystem::Attach(s->world);
    engine::GameObject* canvas = s->world.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* go = s->world.CreateObject("Btn", &canvas->transform());
    go->AddComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {400, 200});
    go->AddComponent<engine::ui::Image>(engine::ui::SpriteShape::Button);
    go->AddComponent<engine::ui::Button>()->onClick.AddForever([s] { ++s->clicks; });
  }
  auto step = [&](int frames) {
    for (int f = 0; f < frames; ++f)
      for (Side* s : {&a, &b}) s->world.Step(1.0f / 60);
  };
  ASSERT_TRUE(engine::ui::UiBot::Press(a.world, "Btn"));
  engine::Input::Of(a.world).InjectKey(engine::Key::Escape, true);
  step(1);
  EXPECT_EQ(engine::Input::Of(a.world).TouchCount(), 1);
  EXPECT_TRUE(engine::Input::Of(a.world).GetKeyDown(engine::Key::Escape));
  EXPECT_EQ(engine::Input::Of(b.world).TouchCount(), 0);
  EXPECT_FALSE(engine::Input::Of(b.world).AnyKeyDown());
  step(2);
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(b.clicks, 0);
  ASSERT_TRUE(engine::ui::UiBot::Press(b.world, "Btn"));
  step(3);
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(b.clicks, 1);
}

}  // namespace
