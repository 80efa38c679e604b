// The router's helpers on their own, each on a bare world with only the parts it is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/TutorialManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/screens/BlackCover.h"
#include "game/screens/CoinBurst.h"
#include "game/screens/ConfettiWinGamePlay.h"
#include "game/screens/Toast.h"
#include "game/screens/TutorialOverlay.h"

namespace {

using engine::GameObject;

// The smallest world the helpers run in. The tween manager is attached before any helper exists,
// so their animations advance as the world is stepped.
struct BareWorld {
  BareWorld() { engine::TweenManager::Attach(world); }
  void StepSeconds(double s) {
    // Adding 0.5 rounds to the nearest whole step: 0.35 s is 21 steps, and a product that falls
    // just under 21 does not drop to 20.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(1.0f / 60);
  }
  template <class T>
  T* Helper(typename T::Parts& parts) {
    // The helper keeps a pointer to the caller's parts, not a copy. The parts must outlive its
    // use, and a test can change them afterwards or read back what the helper writes there.
    auto* h = world.CreateObject(typeid(T).name())->AddComponent<T>();
    h->parts = &parts;
    return h;
  }
  engine::ui::CanvasGroup* Group(const char* name) {
    GameObject* go = world.CreateObject(name);
    // The group gets a rect transform as well, because the toast test follows its position as well
    // as its opacity.
    go->AddComponent<engine::ui::RectTransform>();
    return go->AddComponent<engine::ui::CanvasGroup>();
  }
  engine::World world;
};

TEST(ToastAlone, RisesFadesAndHidesAndANewOneStartsOver) {
  BareWorld w;
  Toast::Parts parts;
  parts.logCanvasGroup = w.Group("Log");
  parts.logTxt = w.world.CreateObject("LogTxt")->AddComponent<engine::ui::Text>();
  Toast* toast = w.Helper<Toast>(parts);
  auto* rt = parts.logCanvasGroup->GetComponent<engine::ui::RectTransform>();
  // Starts hidden, so that being active after the call is the toast's own doing.
  parts.logCanvasGroup->gameObject().SetActive(false);

  toast->ShowLog("first");
  EXPECT_TRUE(parts.logCanvasGroup->gameObject().ActiveSelf());
  EXPECT_EQ(parts.logTxt->GetText(), "first");
  // Real time: a paused game still shows it.
  engine::Time::Of(w.world).SetTimeScale(0);
  w.StepSeconds(1);
  // One second in, the toast is on its way: it has risen by 100 to 200 and is more than half
  // faded, but is not gone.
  EXPECT_GT(rt->AnchoredPosition().y, 100);
  EXPECT_LT(rt->AnchoredPosition().y, 200);
  EXPECT_GT(parts.logCanvasGroup->Alpha(), 0);
  EXPECT_LT(parts.logCanvasGroup->Alpha(), 0.5f);
  toast->ShowLog("second");
  // No step is taken after the second call, so position and opacity must be reset within it.
  EXPECT_EQ(rt->AnchoredPosition().y, 0);
  EXPECT_EQ(parts.logCanvasGroup->Alpha(), 1);
  // This is 2.5 s after the first toast began. A toast is gone within 2.2 s, as the next wait
  // shows, so the panel is still up only if the first one's ending was dropped.
  w.StepSeconds(1.5);
  EXPECT_TRUE(parts.logCanvasGroup->gameObject().ActiveSelf()) << "the first toast's end must not hide the second";
  w.StepSeconds(0.7);
  EXPECT_FALSE(parts.logCanvasGroup->gameObject().ActiveSelf());

  // With neither panel nor text given, the call has to get by without them; a crash is what would
  // fail this.
  Toast::Parts none;
  w.Helper<Toast>(none)->ShowLog("to the log only");
}

TEST(BlackCoverAlone, UncoversAtStartCoversInRealTimeAndPlaysTheConfetti) {
  BareWorld w;
  BlackCover::Parts parts;
  parts.blackLoad = w.Group("Black");
  GameObject* confetti = w.world.CreateObject("Confetti");
  // The emitter sits on a child object, so the confetti has to reach down to it.
  auto* ps = w.world.CreateObject("Emitter", &confetti->transform())->AddComponent<engine::ParticleSystem>();
  // Stopped by hand, so that it can be playing at the end only because the confetti was started.
  ps->Stop();
  // The empty first entry checks that a gap in the list is passed over and the next entry still
  // plays.
  parts.confettis = {nullptr, confetti->AddComponent<ConfettiWinGamePlay>()};
  BlackCover* cover = w.Helper<BlackCover>(parts);

  cover->Uncover();
  // Uncovering starts from full black at once, whatever the opacity was before.
  EXPECT_EQ(parts.blackLoad->Alpha(), 1);
  EXPECT_FALSE(parts.blackLoad->BlocksRaycasts()) << "the start-up screens are usable while it clears";
  w.StepSeconds(0.35);
  EXPECT_EQ(parts.blackLoad->Alpha(), 0);

  // From here game time stands still, so the cover can reach full black only by running on real
  // time.
  engine::Time::Of(w.world).SetTimeScale(0);
  cover->LoadBlack();
  // Taps are blocked from the start of the fade, before the screen is fully dark.
  EXPECT_TRUE(parts.blackLoad->BlocksRaycasts());
  w.StepSeconds(0.55);
  EXPECT_EQ(parts.blackLoad->Alpha(), 1);

  // Neither uncovering nor covering may set off the confetti.
  EXPECT_FALSE(ps->isPlaying());
  cover->PlayConfetti();
  EXPECT_TRUE(ps->isPlaying());
}

// The overlay's objects after each step, with the tutorial's buttons as plain objects (no buttons panel).
struct OverlayState {
  // The order counts: the rows of the step table below fill these by position.
  bool blackPanel, hand, vector, melee, range, fight;
};

TEST(TutorialOverlayAlone, EachStepSwitchesThePanelTheHandTheArrowAndTheButtons) {
  BareWorld w;
  TutorialOverlay::Parts parts;
  auto make = [&](const char* name) {
    GameObject* go = w.world.CreateObject(name);
    go->AddComponent<engine::ui::RectTransform>();
    // All objects start switched off, so the first step has to switch on what it needs.
    go->SetActive(false);
    return go;
  };
  parts.blackPanel = make("Panel");
  parts.hand = make("Hand");
  parts.vector = make("Arrow");
  parts.tutorialBuyMeleeBtn = make("Melee");
  parts.tutorialBuyRangeBtn = make("Range");
  parts.tutorialFightBtn = make("Fight");
  TutorialOverlay* overlay = w.Helper<TutorialOverlay>(parts);
  // Reads the objects afresh at each call, so it can be used after each step.
  auto state = [&] {
    return OverlayState{parts.blackPanel->ActiveSelf(),
                        parts.hand->ActiveSelf(),
                        parts.vector->ActiveSelf(),
                        parts.tutorialBuyMeleeBtn->ActiveSelf(),
                        parts.tutorialBuyRangeBtn->ActiveSelf(),
                        parts.tutorialFightBtn->ActiveSelf()};
  };
  int step2 = 0;
  engine::Subscription counted = TutorialManager::EndStep2(w.world).Subscribe([&] { ++step2; });
  // The game state is static and outlives this world, so it is kept here and put back on the last
  // line. The checks are EXPECTs, which do not leave the test early.
  const GameStates before = GameManager::gameStates;
  GameManager::gameStates = GameStates::Simple;

  struct Step {
    const char* name;
    std::function<void()> run;
    OverlayState expected;
  };
  // The rows run in order on one overlay, so each also checks that what the step before switched
  // on is off again. After BuyMeleeEnd, for example, the melee button must be off and the range
  // button on.
  const Step steps[] = {
      {"StartTutorial", [&] { overlay->StartTutorial(nullptr); }, {true, false, false, true, false, false}},
      {"BuyMeleeEnd", [&] { overlay->BuyMeleeEnd(); }, {true, false, false, false, true, false}},
      {"BuyRangeEnd", [&] { overlay->BuyRangeEnd(); }, {false, true, true, false, false, false}},
      {"MergeEnd", [&] { overlay->MergeEnd(); }, {true, false, false, false, false, true}},
      {"TutorialEnd", [&] { overlay->TutorialEnd(); }, {false, false, false, false, false, false}},
      {"StartFirstTutorial", [&] { overlay->StartFirstTutorial(); }, {true, false, false, false, false, true}},
  };
  for (const Step& s : steps) {
    s.run();
    const OverlayState got = state();
    const OverlayState& e = s.expected;
    EXPECT_EQ(got.blackPanel, e.blackPanel) << s.name;
    EXPECT_EQ(got.hand, e.hand) << s.name;
    EXPECT_EQ(got.vector, e.vector) << s.name;
    EXPECT_EQ(got.melee, e.melee) << s.name;
    EXPECT_EQ(got.range, e.range) << s.name;
    EXPECT_EQ(got.fight, e.fight) << s.name;
    if (std::string(s.name) == "BuyRangeEnd") {
      // The overlay writes through its pointer to these parts, so the flag can be read here
      // directly.
      EXPECT_TRUE(parts.isInMergeStep);
    }
  }
  // BuyMeleeEnd has run once by now, in the Simple state, and must not have raised the event.
  EXPECT_EQ(step2, 0) << "outside the tutorial state the archer step is not passed over";

  // In the tutorial state the archer step passes with the warrior's, and the tutorial's end leaves it.
  GameManager::gameStates = GameStates::Tutorial;
  overlay->BuyMeleeEnd();
  EXPECT_EQ(step2, 1);
  overlay->TutorialEnd();
  EXPECT_EQ(GameManager::gameStates, GameStates::Simple);
  GameManager::gameStates = before;
}

// Pays through the game manager, as on the main scene; a bare manager with a profile of its own.
class CoinBurstAlone : public ::testing::Test {
 protected:
  // Order matters: the save paths are set before the game manager is made, so that its profile
  // lies in the test's own directory, and the parts are complete before the pool is filled from
  // them.
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("mr_coinburst_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    GameUtility::SetPersistentDataPath(dir_.string());
    engine::Paths::SetPersistentDataPath(dir_.string());
    engine::SceneManager::Of(w.world).ClearRegistry();
    engine::SceneManager::Of(w.world);
    engine::SceneManager::Of(w.world).Register("Here", [] {});
    engine::SceneManager::Of(w.world).LoadSceneNow("Here");
    gm = w.world.CreateObject("gm")->AddComponent<GameManager>();
    // Differs from the loaded scene, "Here", so this world does not count as the main scene.
    gm->mainSceneName = "Nowhere";
    holder = w.world.CreateObject("Holder")->AddComponent<engine::ui::RectTransform>();
    parts.coinHolder = holder;
    parts.target = w.world.CreateObject("Counter")->AddComponent<engine::ui::RectTransform>();
    // Well away from the bursts at {100, 100}, so the coins have a distance to fly.
    parts.target->SetPosition({500, 900});
    parts.coinTemplate = engine::Template("Coin", [](GameObject& go) { go.AddComponent<engine::ui::RectTransform>(); });
    parts.maxCoins = 8;
    burst = w.Helper<CoinBurst>(parts);
    burst->FillPool();
  }
  void TearDown() override {
    // The directory name is the same for each test in this process, so files left here would be
    // found by the next one.
    std::filesystem::remove_all(dir_);
  }
  BareWorld w;
  std::filesystem::path dir_;
  GameManager* gm = nullptr;
  engine::ui::RectTransform* holder = nullptr;
  CoinBurst::Parts parts;
  CoinBurst* burst = nullptr;
};

TEST_F(CoinBurstAlone, FillsItsPoolAndPaysEachBurstInFullWithMoreCoinsThanThePoolHolds) {
  // Eight is maxCoins: the pool is filled in full beforehand and its coins wait switched off under
  // the holder.
  ASSERT_EQ(parts.coinsQueue.size(), 8u);
  for (GameObject* c : parts.coinsQueue) {
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_EQ(c->transform().Parent(), &holder->transform());
  }
  const double before = gm->PlayerMoney();
  int done = 0;
  burst->AddCoins({100, 100}, 6, 90, [&] { ++done; });
  // The first burst takes 6 of the 8 coins. This one must still pay its full 45 with the 2 that
  // remain.
  burst->AddCoins({100, 100}, 6, 45, [&] { ++done; });  // only two coins are left for this one
  EXPECT_EQ(burst->BurstsInFlight(), 2);
  w.StepSeconds(1.5);
  // Half-way, part of the 90 + 45 = 135 has arrived, so the money comes in as coins land and not
  // in one sum.
  EXPECT_GT(gm->PlayerMoney(), before);
  EXPECT_LT(gm->PlayerMoney(), before + 135);
  w.StepSeconds(2);
  EXPECT_EQ(done, 2);
  // Compared exactly, so the coins' shares must add up to the whole with nothing lost to rounding.
  EXPECT_EQ(gm->PlayerMoney(), before + 135);
  EXPECT_EQ(burst->BurstsInFlight(), 0);
  EXPECT_EQ(parts.coinsQueue.size(), 8u) << "every coin is back";
  for (GameObject* c : parts.coinsQueue) EXPECT_FALSE(c->ActiveSelf());
}

TEST_F(CoinBurstAlone, WithoutALandingPlaceTheWholeRewardComesAtTheEnd) {
  // The burst sees this change because it holds a pointer to these parts.
  parts.target = nullptr;
  const double before = gm->PlayerMoney();
  // No callback is passed, so finishing a burst must work without one.
  burst->AddCoins({100, 100}, 4, 40);
  w.StepSeconds(1.5);
  // At this same 1.5 s the burst with a target has already paid a part; here nothing may have come
  // yet.
  EXPECT_EQ(gm->PlayerMoney(), before);
  w.StepSeconds(1.5);
  EXPECT_EQ(gm->PlayerMoney(), before + 40);
  EXPECT_EQ(parts.coinsQueue.size(), 8u);
}

}  // namespace
