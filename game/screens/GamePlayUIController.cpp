#include "game/screens/GamePlayUIController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Reachability.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/render/Camera.h"
#include "game/board/MatchManager.h"
#include "game/board/TutorialManager.h"
#include "game/board/TutorialUIHandler.h"
#include "game/combat/BattleBoard.h"
#include "game/combat/CharacterStats.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/ArrayUtility.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/ConfettiWinGamePlay.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/InGameUIHandler.h"
#include "game/screens/PlayPauseUIHandler.h"
#include "game/screens/RunnerUIHandler.h"
#include "game/screens/UIScreen.h"
#include "game/services/QuillonManager.h"

using engine::GameObject;
using engine::Vec2;

// One running coin burst. Whatever part of `addCoin` has not landed when the burst ends (normally, or
// because its routine was stopped) is credited then; `finished` makes every later landing a no-op.
struct GamePlayUIController::Burst {
  double remaining = 0;
  bool finished = false;
  int k = 0;  // the launch or flight loop's index, for the sounds' volumes
  std::vector<engine::Ref<GameObject>> coins;  // in flight or waiting to fly; empty once back in the pool
};

namespace {

void Credit(double amount) {
  if (GameManager* gm = GameManager::Instance) gm->SetPlayerMoney(gm->PlayerMoney() + amount);
}

// The shares leave the sum a rounding error away from whole; once no burst is landing, money is whole again.
void Settle(const std::vector<std::shared_ptr<GamePlayUIController::Burst>>* others) {
  if (others)
    for (const auto& b : *others)
      if (!b->finished) return;
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const double whole = std::nearbyint(gm->PlayerMoney());
  if (whole != gm->PlayerMoney()) gm->SetPlayerMoney(whole);
  gm->SaveProfile();
}

// Settles a burst however its routine ends: credits the rest and puts the coins back.
class BurstGuard {
 public:
  BurstGuard(std::shared_ptr<GamePlayUIController::Burst> b, engine::Ref<GamePlayUIController> owner)
      : b_(std::move(b)), owner_(owner) {}
  ~BurstGuard() {
    if (b_->finished) return;
    b_->finished = true;
    const double rest = b_->remaining;
    b_->remaining = 0;
    // Stopped early: the payer or the whole scene is going away, so the rest goes straight into the
    // profile without raising anything into objects that may be half destroyed. A surviving counter
    // catches up by itself.
    if (GameManager* gm = GameManager::Instance) gm->CreditQuietly(rest);
    for (engine::Ref<GameObject>& ref : b_->coins) {
      GameObject* c = ref.Get();
      ref = {};
      if (!c || c->IsDestroying()) continue;
      engine::Tween::Kill(c);
      c->SetActive(false);
      if (GamePlayUIController* o = owner_.Get()) o->coinsQueue.push_back(c);
    }
  }

 private:
  std::shared_ptr<GamePlayUIController::Burst> b_;
  engine::Ref<GamePlayUIController> owner_;
};

}  // namespace

void GamePlayUIController::Awake() { Instance = this; }

void GamePlayUIController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GamePlayUIController::OnEnable() {
  subs_ += BattleBoard::OnMatchEnd.Subscribe([this] {
    EndGameUiOpen();
    InGAmeUiClose();
  });
  subs_ += GameManager::OnMoneyChange.Subscribe([this](double v) { OnMoneyChange(v); });
  subs_ += GameManager::OnNotice.Subscribe([this](const std::string& text) { ShowLog(text); });
  subs_ += EvenManager::OnPurchasedNewHero.Subscribe([this](const std::string& n) { PreviewHeroUiOpen(n); });
  subs_ += EvenManager::OnBuyMeleeUpdatePrice.Subscribe([this](double v) { UpdateNumBonusCoin(v); });
  subs_ += TutorialManager::EndStep1.Subscribe([this] { BuyMeleeEnd(); });
  subs_ += TutorialManager::EndStep2.Subscribe([this] { BuyRangeEnd(); });
  subs_ += TutorialManager::EndStep3.Subscribe([this] { MergeEnd(); });
  subs_ += TutorialManager::EndStep4.Subscribe([this] { TutorialEnd(); });
  subs_ += OnInterAdsPlay.Subscribe([] {
    if (GameManager::Instance) GameManager::Instance->DelayNextInterAds();
  });
  // Every button of the game clicks and pulses.
  subs_ += engine::ui::Button::OnAnyClick.Subscribe([this](engine::ui::Button& b) {
    SoundManager::Play(GameConfigs::CLICK_KEY, 0.7f, false);
    Scale(b.gameObject());
  });
}

void GamePlayUIController::OnDisable() { subs_.Clear(); }

void GamePlayUIController::Start() {
  if (blackLoad) {
    blackLoad->gameObject().SetActive(true);
    blackLoad->SetAlpha(1);
    blackLoad->SetBlocksRaycasts(false);
    engine::ui::DOFade(*blackLoad, 0, 0.3f);
  }
  if (GameManager::Instance) OnMoneyChange(GameManager::Instance->PlayerMoney());
  numBonusCoin = std::nearbyint(GetPriceMelee() * 0.5);
  if (coinTemplate.Valid() && coinHolder) {
    for (int i = 0; i < maxCoins; ++i) {
      GameObject* c = gameObject().world().Instantiate(coinTemplate, &coinHolder->transform());
      c->SetActive(false);
      coinsQueue.push_back(c);
    }
  }
  StartRoutine(StartUpSteps());
}

engine::Routine GamePlayUIController::StartUpSteps() {
  ShowPrivacyPopup();
  CheckNetworkConnect();
  GameManager* gm = GameManager::Instance;
  if (gm && !gm->wasShowRate && !gm->lastGameIsLose && gm->GameIndex() == 4) {
    gm->wasShowRate = true;
    if (QuillonManager::Instance) QuillonManager::Instance->ShowRatePopup();
  }
  // Without the run phase the level begins on the board, after the lost-game offer as at the road's goal.
  if (!hasRunPhase && runnerUIHandler) runnerUIHandler->gameObject().SetActive(false);
  if (gm && gm->lastGameIsLose && gm->GameIndex() != 1) {
    co_await engine::Wait::Seconds(0.3f);
    ShowBonusPackIfLastGameLose();
  }
  if (!hasRunPhase) GameStartUiOpen();
}

double GamePlayUIController::GetPriceMelee() {
  GameManager* gm = GameManager::Instance;
  return (gm ? gm->GetUserData().wasBoughtWarrior : 0) * 200.0 + 200.0;
}

bool GamePlayUIController::Open(UIScreen* screen, const char* what) {
  if (!screen) {
    LogUtils::Log(std::string(what) + " screen not built yet; not opened");
    return false;
  }
  screen->TurnOn();
  return true;
}

bool GamePlayUIController::Close(UIScreen* screen) {
  if (!screen) return false;
  screen->TurnOff();
  return true;
}

void GamePlayUIController::GameStartUiOpen() {
  if (!Open(gameStartUIHandler, "Start")) return;
  // The gift box offer waits for its screen.
  if (giftBox) giftBox->SetActive(bonusPackUIHandler != nullptr);
  std::vector<std::string> waiting;
  waiting.swap(pendingPreviews_);
  GameManager* gm = GameManager::Instance;
  for (const std::string& name : waiting) {
    if (gm && gm->GetUserData().purchasedHero && !ArrayUtility::IsContain(gm->GetUserData().purchasedHero, name)) {
      gm->GetUserData().purchasedHero->push_back(NullableString(name));
      gm->SaveProfile();
    }
    if (previewNewHeroUIHandler) previewNewHeroUIHandler->TurnOn(name);
  }
}

void GamePlayUIController::GameStartUiClose() { Close(gameStartUIHandler); }
void GamePlayUIController::RunnerUiClose() { Close(runnerUIHandler); }
void GamePlayUIController::LoseRunnerUiOpen() { Open(loseRunnerUIHandler, "Run-phase lose"); }
void GamePlayUIController::InGameUiOpen() { Open(inGameUIHandler, "Battle HUD"); }
void GamePlayUIController::InGAmeUiClose() { Close(inGameUIHandler); }

void GamePlayUIController::EndGameUiOpen() {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->playerIsWinner) {
    for (ConfettiWinGamePlay* c : confettis)
      if (c) c->Play();
    SoundManager::Play(GameConfigs::FIREWORK_KEY, 0.7f, false);
    SoundManager::Play(GameConfigs::CROWN_KEY, 0.7f, false);
  } else {
    SoundManager::Play(GameConfigs::NOT_CROWN_KEY, 0.8f, false);
  }
  StartRoutine(EndGameLater());
}

engine::Routine GamePlayUIController::EndGameLater() {
  co_await engine::Wait::Seconds(2);
  if (endGameUIHandler) {
    endGameUIHandler->TurnOn();
    co_return;
  }
  // Until the end-of-game screen exists the level goes on by itself.
  LogUtils::Log("End-of-game screen not built yet; the level reloads");
  co_await engine::Wait::Seconds(reloadWithoutEndScreen);
  LoadBlack();
  co_await engine::Wait::Seconds(0.5f);
  if (GameManager* gm = GameManager::Instance) {
    // Leaving a lost level as the lose screen's reload does: the first level's tutorial is over.
    if (!gm->playerIsWinner) gm->GetUserData().SetFirstInGame(false);
    gm->ResetData();
  }
  GameServices::Of(gameObject().world()).board().ReloadScene();
}

void GamePlayUIController::PlayPauseUiOpen() { Open(playPauseUIHandler, "Pause"); }
void GamePlayUIController::PlayPauseUiClose() { Close(playPauseUIHandler); }
void GamePlayUIController::SpinUIOpen() { Open(spinUIHandler, "Spin wheel"); }
void GamePlayUIController::SpinUIClose() { Close(spinUIHandler); }
void GamePlayUIController::SettingUiOpen() { Open(settingUIHandler, "Settings"); }
void GamePlayUIController::DailyRewardUiOpen() { Open(dailyRewardUIHandler, "Daily reward"); }
void GamePlayUIController::RewardWeekUiOpen() {
  if (gameStartUIHandler && gameStartUIHandler->rewardWeekUIHandler)
    gameStartUIHandler->RewardWeekUiOpen();
  else
    LogUtils::Log("Weekly reward screen not built yet; not opened");
}

void GamePlayUIController::DictionaryUiOpen() {
  if (gameStartUIHandler && gameStartUIHandler->dictionaryUIHandler)
    gameStartUIHandler->DictionaryUiOpen();
  else
    LogUtils::Log("Dictionary screen not built yet; not opened");
}

void GamePlayUIController::BonusPackUiOpen() { Open(bonusPackUIHandler, "Bonus pack"); }
void GamePlayUIController::OpenChestUiOpen() { Open(openChestUIHandler, "Chest"); }
void GamePlayUIController::ErrorNetworkUiOpen() { Open(errorNetworkUIHandler, "No-network"); }
void GamePlayUIController::ErrorNetworkUiClose() { Close(errorNetworkUIHandler); }

void GamePlayUIController::PreviewHeroUiOpen(const std::string& charName) {
  if (!previewNewHeroUIHandler) {
    LogUtils::Log("Hero preview screen not built yet; " + charName + " not shown");
    return;
  }
  // The saved board is laid while the run starts; a new kind on it is shown on the board, not over the road.
  // The kind is not owned until it is shown, so a level started over before the board shows it again.
  if (runnerUIHandler && runnerUIHandler->IsOpen()) {
    pendingPreviews_.push_back(charName);
    if (GameManager* gm = GameManager::Instance; gm && gm->GetUserData().purchasedHero) {
      std::erase_if(*gm->GetUserData().purchasedHero, [&charName](const NullableString& n) { return n == charName; });
      gm->SaveProfile();
    }
    return;
  }
  previewNewHeroUIHandler->TurnOn(charName);
}

bool GamePlayUIController::InternetAvailable() { return engine::Reachability::IsReachable(); }

void GamePlayUIController::CheckNetworkConnect() {
  if (InternetAvailable()) {
    ErrorNetworkUiClose();
  } else if (!Open(errorNetworkUIHandler, "No-network")) {
    ShowLog("No internet connection");
  }
}

void GamePlayUIController::ShowPrivacyPopup() {
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->GetUserData().isAgree) return;
  if (!privacyPolicyUIHandler) {
    LogUtils::Log("Privacy screen not built yet; consent step skipped");
    return;
  }
  privacyPolicyUIHandler->TurnOn();
}

void GamePlayUIController::ShowBonusPackIfLastGameLose() {
  if (GameManager* gm = GameManager::Instance) gm->lastGameIsLose = false;
  SetBonusPackReward2(3 * GetPriceMelee(), "GameLose");
  BonusPackUiOpen();
}

void GamePlayUIController::SetBonusPackReward(float numBonus, const std::string& placement) {
  bonusPackReward = std::nearbyint(numBonusCoin * static_cast<double>(numBonus));
  bonusPackPlacement = placement;
}

void GamePlayUIController::SetBonusPackReward2(double numBonus, const std::string& placement) {
  bonusPackReward = std::nearbyint(numBonus);
  bonusPackPlacement = placement;
}

void GamePlayUIController::UpdateNumBonusCoin(double value) { numBonusCoin = std::nearbyint(value); }

void GamePlayUIController::LoadBlack() {
  if (!blackLoad) return;
  blackLoad->gameObject().SetActive(true);
  blackLoad->SetBlocksRaycasts(true);
  engine::Tween::Kill(blackLoad);
  engine::ui::DOFade(*blackLoad, 1, 0.5f).SetUpdate(true);
}

void GamePlayUIController::OnMoneyChange(double newMoneyValue) {
  shownMoney_ = newMoneyValue;
  if (!moneyTxt) return;
  moneyTxt->SetText(GameUtility::SimpleMoneyText(newMoneyValue));
  auto* rt = moneyTxt->GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  engine::Tween::Complete(&rt->gameObject());
  engine::Ref<engine::ui::RectTransform> ref(rt);
  engine::ui::DOScale(*rt, 1.3f, 0.1f).OnComplete([ref] {
    if (auto* r = ref.Get()) r->SetLocalScale(1.0f);
  });
}

void GamePlayUIController::ShowLog(const std::string& log) {
  if (!logCanvasGroup) {
    LogUtils::Log(log);
    return;
  }
  if (logTxt) logTxt->SetText(log);
  auto* rt = logCanvasGroup->GetComponent<engine::ui::RectTransform>();
  logCanvasGroup->SetAlpha(1);
  logCanvasGroup->gameObject().SetActive(true);
  engine::Tween::Kill(logCanvasGroup);
  if (rt) {
    engine::Tween::Kill(&rt->gameObject());
    rt->SetAnchoredPosition({0, 0});
    engine::ui::DOAnchorPosY(*rt, 200, 2).SetUpdate(true);
  }
  engine::Ref<engine::ui::CanvasGroup> ref(logCanvasGroup);
  engine::ui::DOFade(*logCanvasGroup, 0, 2).SetUpdate(true).OnComplete([ref] {
    if (auto* g = ref.Get()) g->gameObject().SetActive(false);
  });
}

void GamePlayUIController::OnAdsRewardNotReady() { ShowLog(GameConfigs::ADS_NOT_READY); }

GameObject* GamePlayUIController::TakeCoin() {
  if (coinsQueue.empty()) return nullptr;
  GameObject* c = coinsQueue.front();
  coinsQueue.pop_front();
  return c;
}

void GamePlayUIController::ReturnCoin(GameObject* coin) {
  if (!coin) return;
  coin->SetActive(false);
  coinsQueue.push_back(coin);
}

int GamePlayUIController::BurstsInFlight() const {
  int n = 0;
  for (const auto& b : bursts_) n += b->finished ? 0 : 1;
  return n;
}

void GamePlayUIController::AddCoins(Vec2 collectedCoinPosition, int amount, double addCoin,
                                    std::function<void()> OnAnimationComplete) {
  StartRoutine(Animate(collectedCoinPosition, amount, addCoin, std::move(OnAnimationComplete)));
}

engine::Routine GamePlayUIController::Animate(Vec2 collectedCoinPosition, int amount, double addCoin,
                                              std::function<void()> OnAnimationComplete) {
  auto burst = std::make_shared<Burst>();
  burst->remaining = addCoin;
  std::erase_if(bursts_, [](const auto& b) { return b->finished; });
  bursts_.push_back(burst);
  BurstGuard guard(burst, engine::Ref<GamePlayUIController>(this));
  engine::Ref<GamePlayUIController> self(this);
  if (amount < 0) amount = 0;
  burst->coins.assign(amount, {});

  // Launch: the coins pop up at the reward, one every 1/amount s, and scatter.
  for (int i = 0; i < amount; ++i) {
    burst->k = i;
    GameObject* coin = TakeCoin();
    if (!coin) continue;
    burst->coins[i] = coin;
    coin->SetActive(true);
    auto* rt = coin->GetComponent<engine::ui::RectTransform>();
    if (!rt) continue;
    rt->SetLocalScale(0.0f);
    rt->SetPosition(collectedCoinPosition);
    const float scale = rt->GetCanvas() ? rt->GetCanvas()->ScaleFactor() : 1.0f;
    const Vec2 offset{looks_.Range(-spread, spread) * scale, looks_.Range(-spread, spread) * scale};
    engine::Ref<engine::ui::RectTransform> ref(rt);
    auto alive = burst;
    engine::ui::DOScale(*rt, 1.0f, 0.1f)
        .OnComplete([ref, collectedCoinPosition, offset, amount, alive] {
      const int at = alive->finished ? amount : alive->k;
      SoundManager::Play(GameConfigs::POC_KEY, 0.75f - 0.6f * static_cast<float>(at) / static_cast<float>(amount), true);
      if (auto* r = ref.Get()) engine::ui::DOMove(*r, collectedCoinPosition + offset, 0.9f);
    });
    co_await engine::Wait::Seconds(1.0f / static_cast<float>(amount));
  }
  burst->k = amount;

  // Flight: each coin goes to the counter and pays its share where it lands.
  const int n = amount;
  const double share = n > 0 ? addCoin / n : 0;
  for (int i = 0; i < n; ++i) {
    GameObject* coin = burst->coins[i].Get();
    if (coin && target) {
      auto* rt = coin->GetComponent<engine::ui::RectTransform>();
      auto alive = burst;
        engine::ui::DOMove(*rt, target->Position(), 0.7f).SetEase(easeType).OnComplete(
          [self, alive, i, n, share] {
            GameObject* c = alive->coins[i].Get();
            if (!c) return;
            alive->coins[i] = {};
            if (GamePlayUIController* me = self.Get()) me->ReturnCoin(c);
            if (alive->finished) return;
            const int at = alive->k;
            SoundManager::Play(GameConfigs::COLLECTMONEY, 0.75f - 0.4f * static_cast<float>(at) / static_cast<float>(n), true);
            Credit(share);
            alive->remaining -= share;
          });
    }
    co_await engine::Wait::Seconds(0.5f / static_cast<float>(n));
    burst->k = i + 1;
  }
  co_await engine::Wait::Seconds(0.55f);
  SoundManager::Play(GameConfigs::KACHING_KEY, 0.75f, true);
  co_await engine::Wait::Seconds(0.25f);
  // Coins that have not landed yet (a slow frame) are settled with the rest.
  for (engine::Ref<GameObject>& ref : burst->coins) {
    GameObject* c = ref.Get();
    ref = {};
    if (!c) continue;
    engine::Tween::Kill(c);
    ReturnCoin(c);
  }
  burst->finished = true;
  Credit(burst->remaining);
  burst->remaining = 0;
  Settle(&bursts_);
  if (OnAnimationComplete) OnAnimationComplete();
}

void GamePlayUIController::Scale(GameObject& obj) { IScaleOnClick::Pulse(obj); }

void GamePlayUIController::HandController(bool on) {
  if (!hand) return;
  hand->SetActive(on);
  engine::Tween::Kill(hand);
  StopRoutine(mergeHand_);
  if (on) mergeHand_ = StartRoutine(PlaceMergeHand());
}

namespace {

engine::Vec2 CellOnScreen(int x, int y) {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return {};
  const engine::Vec3 p = cam->WorldToScreenPoint({4.0f * x - 8.0f, 1.5f, 4.0f * y - 12.0f});
  return {p.x, p.y};
}

// The bought warrior and the starting one at (2, 2): the merge the hand shows.
bool MergePair(engine::Vec2& from, engine::Vec2& to) {
  MatchManager* mm = MatchManager::Instance;
  if (!mm) return false;
  CharacterStats* start = nullptr;
  CharacterStats* bought = nullptr;
  for (CharacterStats* s : mm->herosInMatch) {
    if (!s || s->charName != GameConfigs::HERO_MLV1_NAME) continue;
    if (!start && s->xBoard == 2 && s->yBoard == 2)
      start = s;
    else if (!bought)
      bought = s;
  }
  if (!start || !bought) return false;
  from = CellOnScreen(bought->xBoard, bought->yBoard);
  to = CellOnScreen(start->xBoard, start->yBoard);
  return true;
}

}  // namespace

// The hand drags from the bought warrior onto the starting one, over and over, along the arrow. The
// warrior is placed just after the step's event, so the hand waits until both stand on the board.
engine::Routine GamePlayUIController::PlaceMergeHand() {
  engine::Vec2 from, to;
  for (int frame = 0; !MergePair(from, to); ++frame) {
    if (frame > 120) co_return;
    co_await engine::Wait::NextFrame();
  }
  auto* rt = hand ? hand->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rt || !hand->ActiveSelf()) co_return;
  rt->SetPosition(from);
  engine::ui::DOMove(*rt, to, 1.0f).SetEase(engine::Ease::InSine).SetLoops(-1, engine::LoopType::Restart);
  if (auto* arrow = vector ? vector->GetComponent<engine::ui::RectTransform>() : nullptr) {
    const engine::Vec2 d = to - from;
    arrow->SetPosition((from + to) * 0.5f);
    arrow->rotation = std::atan2(d.y, d.x) * 57.29578f;
  }
}

void GamePlayUIController::IsShowBlackPanel(bool isShow) {
  if (blackPanel) blackPanel->SetActive(isShow);
}

namespace {
void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// The tutorial's three buttons, through its panel (which moves the pulsing hand) when there is one.
static void ShowBuyMelee(GamePlayUIController& r, bool on) {
  r.tutorialUIHandler ? r.tutorialUIHandler->SetBuyMeleeBtn(on) : Show(r.tutorialBuyMeleeBtn, on);
}
static void ShowBuyRange(GamePlayUIController& r, bool on) {
  r.tutorialUIHandler ? r.tutorialUIHandler->SetBuyRangeBtn(on) : Show(r.tutorialBuyRangeBtn, on);
}
static void ShowFight(GamePlayUIController& r, bool on) {
  r.tutorialUIHandler ? r.tutorialUIHandler->SetFightBtn(on) : Show(r.tutorialFightBtn, on);
}

void GamePlayUIController::StartTutorial() {
  IsShowBlackPanel(true);
  if (gameStartUIHandler) gameStartUIHandler->SetOffCombatBtn();
  ShowBuyRange(*this, false);
  ShowFight(*this, false);
  ShowBuyMelee(*this, true);
}

void GamePlayUIController::StartFirstTutorial() {
  IsShowBlackPanel(true);
  ShowBuyRange(*this, false);
  ShowBuyMelee(*this, false);
  ShowFight(*this, true);
}

void GamePlayUIController::BuyMeleeEnd() {
  ShowBuyMelee(*this, false);
  ShowBuyRange(*this, true);
  // The archer step is passed over in the same moment.
  if (GameManager::gameStates == GameStates::Tutorial) TutorialManager::EndStep2.Raise();
}

void GamePlayUIController::BuyRangeEnd() {
  ShowBuyRange(*this, false);
  isInMergeStep = true;
  IsShowBlackPanel(false);
  HandController(true);
  Show(vector, true);
}

void GamePlayUIController::MergeEnd() {
  ShowFight(*this, true);
  HandController(false);
  IsShowBlackPanel(true);
  Show(vector, false);
}

void GamePlayUIController::TutorialEnd() {
  IsShowBlackPanel(false);
  ShowFight(*this, false);
  if (GameManager::gameStates == GameStates::Tutorial) GameManager::gameStates = GameStates::Simple;
  if (MatchManager::Instance) MatchManager::Instance->ShowBanner();
}

std::vector<UIScreen*> GamePlayUIController::AllScreens() const {
  std::vector<UIScreen*> all = {gameStartUIHandler,     endGameUIHandler,    previewNewHeroUIHandler,
                                settingUIHandler,       spinUIHandler,       playPauseUIHandler,
                                errorNetworkUIHandler,  bonusPackUIHandler,  inGameUIHandler,
                                dailyRewardUIHandler,   runnerUIHandler,     loseRunnerUIHandler,
                                openChestUIHandler,     privacyPolicyUIHandler};
  if (gameStartUIHandler) {
    all.push_back(gameStartUIHandler->rewardWeekUIHandler);
    all.push_back(gameStartUIHandler->dictionaryUIHandler);
  }
  std::erase(all, nullptr);
  return all;
}

void GamePlayUIController::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) OnEscape();
  // Money credited without an event (a burst cut short) is announced here, once.
  if (GameManager* gm = GameManager::Instance; gm && gm->PlayerMoney() != shownMoney_)
    GameManager::OnMoneyChange.Raise(gm->PlayerMoney());
}

void GamePlayUIController::OnEscape() {
  // The topmost open screen with a close button closes first; otherwise Escape toggles the pause menu.
  UIScreen* closable = nullptr;
  for (UIScreen* s : AllScreens())
    if (s->closeOnEscape && s->IsOpen() && s != playPauseUIHandler) closable = s;
  if (closable) {
    closable->TurnOff();
    return;
  }
  if (!playPauseUIHandler) return;
  if (playPauseUIHandler->IsOpen())
    PlayPauseUiClose();
  else
    PlayPauseUiOpen();
}
