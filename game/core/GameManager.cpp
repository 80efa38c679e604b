/*
 * Keeps the live profile in memory, writes it through GameUtility, and paces ads against a running
 * timer. Awake starts the load, and Start runs the start-up routine, which waits for that load
 * before it opens the main scene. Coins promised but not yet landed are counted apart from the
 * balance and added to what is written, so money changes and saves must go through the methods
 * here to keep the two in step.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/AdServices.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/SplashCanvasController.h"
#include "game/core/GameServices.h"

namespace Wait = engine::Wait;

// The newest manager wins: one already registered is destroyed and this one takes its place.
// Clearing the flag first makes LoadData read the profile instead of only raising the event.
void GameManager::Awake() {
  m_IsDataLoaded = false;
  LoadData();
  GameManager* held = Instance(world());
  if (held && held != this) {
    world().Destroy(&held->gameObject());
  } else if (held == this) {
    world().Destroy(&gameObject());
    return;
  }
  Instance.Set(this);
  gameObject().world().DontDestroyOnLoad(&gameObject());
}

void GameManager::Start() { StartRoutine(InitializeGame()); }

void GameManager::Update() { timerCounter += engine::Time::Of(*this).DeltaTime(); }

void GameManager::OnDestroy() {
  Instance.Release(this);
}

void GameManager::OnApplicationPause(bool paused) {
  if (!paused) ShowOAA(false);
}

// Before the load is done the record holds only defaults, and saving it would overwrite the real
// profile. The wait matters because a background save is only queued when SaveProfile returns.
void GameManager::OnApplicationQuit() {
  if (m_IsDataLoaded) SaveProfile();
  GameUtility::WaitForSaves();
}

// Adds the coins in flight to a copy, never to the live balance: with 100 in hand and 30 in flight
// the file gets 130 while the counter still shows 100.
bool GameManager::SaveProfile() {
  const bool saved = m_CoinsInFlight <= 0 ? GameUtility::SavePlayerData(*m_PlayerData) : [this] {
    ::UserData paid = *m_PlayerData;
    paid.playerMoney += m_CoinsInFlight;
    return GameUtility::SavePlayerData(paid);
  }();
  if (saved) return true;
  if (!saveNoticeShown_) {
    saveNoticeShown_ = true;
    Notice(world(), "Progress can't be saved: " + GameUtility::LastSaveError());
  }
  return false;
}

void GameManager::Notice(engine::World& world, const std::string& text) {
  LogUtils::LogWarning("Notice: " + text);
  OnNotice(world).Raise(text);
}

void GameManager::ExpectCoins(double amount) {
  if (amount <= 0) return;
  m_CoinsInFlight += amount;
  SaveProfile();
}

// Measures what landed after rounding, so the balance and the coins in flight move by the same
// amount: 10 plus 2.6 becomes 13, and 5 in flight drop by 3 to 2.
void GameManager::CreditQuietly(double amount) {
  const double before = m_PlayerData->playerMoney;
  m_PlayerData->playerMoney = std::nearbyint(before + amount);
  const double landed = m_PlayerData->playerMoney - before;
  if (m_CoinsInFlight > 0 && landed > 0) m_CoinsInFlight = std::max(0.0, m_CoinsInFlight - landed);
  SaveProfile();
}

// The coins in flight are zeroed before the save, which would otherwise add them once more.
void GameManager::SettleCoins() {
  m_CoinsInFlight = 0;
  // The flight pays in fractional shares; what lands is a whole number of coins.
  const double whole = std::nearbyint(m_PlayerData->playerMoney);
  // Only a rounding error is removed: 129.9999999 becomes 130, but 129.5 stays.
  if (std::abs(m_PlayerData->playerMoney - whole) < 1e-6) m_PlayerData->playerMoney = whole;
  SaveProfile();
}

void GameManager::SetUserData(const ::UserData& d) { *m_PlayerData = d; }

// Passing false reads the profile from disk again; passing true only tells the listeners.
void GameManager::SetIsPlayerDataLoaded(bool v) {
  m_IsDataLoaded = v;
  LoadData();
}

void GameManager::LoadData() {
  if (!m_IsDataLoaded) {
    StartRoutine(LoadUserData());
  } else if (OnPlayerDataLoaded(world()).HasListeners()) {
    OnPlayerDataLoaded(world()).Raise();
  }
}

engine::Routine GameManager::LoadUserData() {
  if (!m_IsDataLoaded) {
    // A load reads what is on disk: a save still being written is waited for at the frame's end.
    if (GameUtility::SavesPending()) co_await Wait::EndOfFrame();
    *m_PlayerData = GameUtility::LoadPlayerData();
    m_HasData = true;
  }
  while (!m_HasData) co_await Wait::NextFrame();
  // Set before the event, so listeners that ask IsPlayerDataLoaded get true. InitializeGame waits
  // on the same flag.
  m_IsDataLoaded = true;
  OnPlayerDataLoaded(world()).Raise();
}

void GameManager::SetGameIndex(int v) {
  m_PlayerData->gameIndex = v;
  SaveProfile();
}

// A rise counts as coins landing: with 100 in hand and 30 in flight, setting 110 leaves 20 in
// flight, so a save still writes 130. Spending leaves the flight alone. This does not save; the
// caller does.
void GameManager::SetPlayerMoney(double v) {
  if (m_CoinsInFlight > 0 && v > m_PlayerData->playerMoney)
    m_CoinsInFlight = std::max(0.0, m_CoinsInFlight - (v - m_PlayerData->playerMoney));
  m_PlayerData->playerMoney = v;
  OnMoneyChange(world()).Raise(v);
}

void GameManager::SetNumMeteoriteSkill(int v) {
  m_PlayerData->numMeteoriteSkill = v;
  OnAmountMeteoriteSkillChange(world()).Raise(v);
}

void GameManager::SetNumElectricBallSkill(int v) {
  m_PlayerData->numElectricBallSkill = v;
  OnAmountElectricBallSkillChange(world()).Raise(v);
}

void GameManager::SetNumKey(int v) {
  m_PlayerData->numKey = v;
  OnCollectKey(world()).Raise(v);
}

void GameManager::AddCoin(double _coin) {
  SetPlayerMoney(std::nearbyint(_coin) + PlayerMoney());
  if (PlayerMoney() < 0) LogUtils::Log("Dont have money");
}

void GameManager::MatchStarted() {
  isStarted = true;
  isInGame = true;
}

void GameManager::ResetData() { isInGame = isStarted = matchEnd = playerIsWinner = gameOver = false; }

namespace {
// Writes three parallel arrays, where the same index in each describes one piece, so they must
// always be replaced together.
void StoreLayout(const std::vector<BoardEntry>& list, std::optional<std::vector<NullableString>>& names,
                 std::optional<std::vector<int32_t>>& xs, std::optional<std::vector<int32_t>>& ys) {
  // An array that was null and would be empty stays null, as the file had it.
  if (list.empty()) {
    if (names) names->clear();
    if (xs) xs->clear();
    if (ys) ys->clear();
    return;
  }
  std::vector<NullableString> n;
  std::vector<int32_t> x, y;
  for (const BoardEntry& e : list) {
    n.push_back(e.name);
    x.push_back(e.x);
    y.push_back(e.y);
  }
  names = std::move(n);
  xs = std::move(x);
  ys = std::move(y);
}
}  // namespace

// While the layout is not up, the stored board is left as it is rather than replaced.
void GameManager::SavePlayerChess() {
  const BoardLayout& layout = GameServices::Of(gameObject().world()).layout();
  if (!layout.Up()) return;
  StoreLayout(layout.Heroes(), m_PlayerData->chessNames, m_PlayerData->chess_XBoard, m_PlayerData->chess_YBoard);
  SaveProfile();
}

void GameManager::SaveMonsterChess() {
  const BoardLayout& layout = GameServices::Of(gameObject().world()).layout();
  if (!layout.Up()) return;
  StoreLayout(layout.Monsters(), m_PlayerData->monsterNames, m_PlayerData->monster_XBoard,
              m_PlayerData->monster_YBoard);
  SaveProfile();
}

bool GameManager::ShowInterAds(const std::string& placement) {
  IMediationAds* ads = AdServices::Of(gameObject().world()).mediation;
  if (!ads || !ads->IsInterstitialReady()) return false;
  if (ads->IsShowingNormalAd()) return false;
  // lastShowInter starts at -25, so with the default 25-second gap the first ad may show at time
  // 0.
  if (timerCounter - lastShowInter < adsInterTimer) return false;
  if (!ads->ShowInterstitial(placement)) return false;
  lastShowInter = lastShowNormalAds = timerCounter;
  return true;
}

void GameManager::ShowRewardAds(std::function<void()> successCallBack, std::function<void()> failCallback,
                                const std::string& placement) {
  IMediationAds* ads = AdServices::Of(gameObject().world()).mediation;
  if (!ads || !ads->IsRewardedReady()) return;
  ads->ShowRewardedAd(std::move(successCallBack), std::move(failCallback), placement);
  // Holds back the app-open ad but not the next interstitial, which is timed by lastShowInter.
  lastShowNormalAds = timerCounter;
}

bool GameManager::IsOAAReady() const {
  IAppOpenAds* appOpen = AdServices::Of(gameObject().world()).appOpen;
  return appOpen && appOpen->IsAdAvailable();
}

// A return to the game within 5 seconds of another ad shows nothing; the first show at start-up
// skips that gap.
void GameManager::ShowOAA(bool isFirstShow) {
  if (!isFirstShow && timerCounter - lastShowNormalAds <= 5.0f) return;
  const AdServices& ads = AdServices::Of(gameObject().world());
  if (ads.mediation && ads.mediation->IsShowingNormalAd()) return;
  if (!ads.appOpen) return;
  ads.appOpen->ShowAd();
}

void GameManager::DelayNextInterAds() {
  // Without this an earlier delay would end the new one early: calls at 0 and 10 seconds must
  // allow ads again at 35, not 25.
  StopRoutine(delayInter_);
  delayInter_ = StartRoutine(DelayInterRoutine());
}

engine::Routine GameManager::DelayInterRoutine() {
  canShowInterAds = false;
  co_await Wait::Seconds(25.0f);
  canShowInterAds = true;
}

bool GameManager::IsPointerOverUIElement(engine::World& world) { return GameServices::Of(world).board().PointerOverUi(); }

// Waits are skipped for a service that does not exist at all: nothing would ever report it ready.
engine::Routine GameManager::InitializeGame() {
  SplashCanvasController* bar = SplashCanvasController::Instance(world());
  // The bar can be destroyed during any of the waits below, so it is looked up through the Ref
  // each time.
  engine::Ref<SplashCanvasController> barRef = bar;
  if (bar) bar->StartRoutine(bar->StartLoading());
  auto setCeiling = [&barRef](float v) {
    if (auto* b = barRef.Get()) b->SetMaxProgress(v);
  };
  co_await Wait::Seconds(0.5f);
  co_await Wait::Until([this] { return m_IsDataLoaded; });

  auto op = engine::SceneManager::Of(world()).LoadSceneAsync(mainSceneName);
  // Keeps the loaded scene from opening until the waits below are over.
  op->SetAllowSceneActivation(false);
  setCeiling(0.4f);

  const AdServices& ads = AdServices::Of(gameObject().world());
  float waited = 0.0f;
  while (ads.remoteConfig && !ads.remoteConfig->IsRemoteDataReady() && waited < 15.0f) {
    co_await Wait::NextFrame();
    waited += engine::Time::Of(*this).DeltaTime();
  }

  setCeiling(0.6f);
  float counter = 0.0f;
  while (ads.mediation && !ads.mediation->IsInitialized() && counter < 5.0f) {
    co_await Wait::NextFrame();
    counter += engine::Time::Of(*this).DeltaTime();
  }
  // The counter carries on from the loop above: if mediation took 5 seconds, 5 remain here; if it
  // was ready at once, the full 10 do.
  while (ads.secondNetwork && !ads.secondNetwork->IsBannerLoaded() && counter < 10.0f) {
    co_await Wait::NextFrame();
    counter += engine::Time::Of(*this).DeltaTime();
  }

  setCeiling(0.8f);
  float polled = 0.0f;
  // Checks every half second, at most 11 times, so this wait ends after about 5.5 seconds.
  while (ads.appOpen && !IsOAAReady() && polled <= 5.0f) {
    co_await Wait::Seconds(0.5f);
    polled += 0.5f;
  }

  // The very first launch shows no app-open ad and only clears the flag for later ones.
  if (engine::Preferences::Of(world()).GetInt("FirstOpenApp", 1) == 1) {
    engine::Preferences::Of(world()).SetInt("FirstOpenApp", 0);
  } else {
    ShowOAA(true);
  }

  co_await Wait::Seconds(0.5f);

  while (!op->IsDone()) {
    // Once activation is allowed this is false, so the block runs once and the loop just waits for
    // the scene.
    if (op->Progress() >= 0.9f && !op->AllowSceneActivation()) {
      setCeiling(1.0f);
      co_await Wait::Until([&barRef] {
        auto* b = barRef.Get();
        // A bar that is gone counts as finished; otherwise start-up would wait forever.
        return !b || b->isCanvasLoadDone;
      });
      if (waitForConsent) co_await Wait::Until([this] { return m_PlayerData->isAgree; });
      op->SetAllowSceneActivation(true);
    }
    co_await Wait::NextFrame();
  }
}
