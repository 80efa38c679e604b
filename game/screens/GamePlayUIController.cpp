/*
 * Subscribes to game events and turns them into screen changes, while the effects are forwarded to
 * four helper components that read their parts from this object. Awake registers the instance and
 * makes the helpers, OnEnable subscribes, and Start fills the coin pool and runs the start-up
 * steps. A match then ends through EndGameUiOpen, which waits before it shows the result or
 * reloads the level. Hero previews requested during the run are queued and shown when the start
 * screen opens. Update keeps the money counter in step with the game manager's balance.
 */
#include "game/screens/GamePlayUIController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Reachability.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/board/TutorialManager.h"
#include "game/combat/BattleBoard.h"
#include "game/core/ArrayUtility.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/BackKey.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/InGameUIHandler.h"
#include "game/screens/PlayPauseUIHandler.h"
#include "game/screens/RunnerUIHandler.h"
#include "game/screens/UIScreen.h"
#include "game/services/QuillonManager.h"

using engine::GameObject;
using engine::Vec2;

// Returns the helper in the slot, adding it to this object on first use, so a call that comes
// before Awake still works. The router inherits each helper's Parts, so `this` converts to the
// matching base, for example CoinBurst::Parts for the coin burst, and the helper reads the
// router's own fields.
template <class T>
T& GamePlayUIController::Helper(T*& slot) {
  if (!slot) {
    slot = gameObject().AddComponent<T>();
    slot->parts = this;
  }
  return *slot;
}

void GamePlayUIController::Awake() {
  Instance.Set(this);
  Helper(coinBurst_);
  Helper(toast_);
  Helper(cover_);
  Helper(overlay_);
}

void GamePlayUIController::OnDestroy() {
  Instance.Release(this);
}

// The handlers capture `this`, so the subscriptions are kept in subs_ and OnDisable drops them.
// Without that pairing, enabling the object again would run each handler twice.
void GamePlayUIController::OnEnable() {
  subs_ += BattleBoard::OnMatchEnd(world()).Subscribe([this] {
    // This only starts the delayed result, so the battle HUD closes at once while the end screen
    // is still to come.
    EndGameUiOpen();
    InGAmeUiClose();
  });
  subs_ += GameManager::OnMoneyChange(world()).Subscribe([this](double v) { OnMoneyChange(v); });
  subs_ += GameManager::OnNotice(world()).Subscribe([this](const std::string& text) { ShowLog(text); });
  subs_ += EvenManager::OnPurchasedNewHero(world()).Subscribe([this](const std::string& n) { PreviewHeroUiOpen(n); });
  subs_ += EvenManager::OnBuyMeleeUpdatePrice(world()).Subscribe([this](double v) { UpdateNumBonusCoin(v); });
  subs_ += TutorialManager::EndStep1(world()).Subscribe([this] { BuyMeleeEnd(); });
  subs_ += TutorialManager::EndStep2(world()).Subscribe([this] { BuyRangeEnd(); });
  subs_ += TutorialManager::EndStep3(world()).Subscribe([this] { MergeEnd(); });
  subs_ += TutorialManager::EndStep4(world()).Subscribe([this] { TutorialEnd(); });
  subs_ += OnInterAdsPlay(world()).Subscribe([this] {
    if (GameManager* gm = GameManager::Instance(world())) gm->DelayNextInterAds();
  });
  // Every button of the game clicks and pulses.
  subs_ += engine::ui::Button::OnAnyClick(world()).Subscribe([this](engine::ui::Button& b) {
    SoundManager::Play(world(), GameConfigs::CLICK_KEY, 0.7f, false);
    Scale(b.gameObject());
  });
}

void GamePlayUIController::OnDisable() { subs_.Clear(); }

void GamePlayUIController::Start() {
  Helper(cover_).Uncover();
  if (GameManager::Instance(world())) OnMoneyChange(GameManager::Instance(world())->PlayerMoney());
  // Half the current warrior price replaces the field's default: with 3 warriors bought the price
  // is 800 and the bonus 400.
  numBonusCoin = std::nearbyint(GetPriceMelee() * 0.5);
  Helper(coinBurst_).FillPool();
  StartRoutine(StartUpSteps());
}

engine::Routine GamePlayUIController::StartUpSteps() {
  ShowPrivacyPopup();
  CheckNetworkConnect();
  GameManager* gm = GameManager::Instance(world());
  // The rating popup is offered at level index 4, and not straight after a loss. The flag is set
  // before the popup is requested, so the offer is used up even when there is no QuillonManager.
  if (gm && !gm->wasShowRate && !gm->lastGameIsLose && gm->GameIndex() == 4) {
    gm->wasShowRate = true;
    if (QuillonManager::Instance(world())) QuillonManager::Instance(world())->ShowRatePopup();
  }
  // Without the run phase the level begins on the board, after the lost-game offer as at the road's goal.
  if (!hasRunPhase && runnerUIHandler) runnerUIHandler->gameObject().SetActive(false);
  // A loss on the first level brings no offer. In that case lastGameIsLose is left as it is,
  // because only ShowBonusPackIfLastGameLose clears it here.
  if (gm && gm->lastGameIsLose && gm->GameIndex() != 1) {
    co_await engine::Wait::Seconds(0.3f);
    ShowBonusPackIfLastGameLose();
  }
  if (!hasRunPhase) GameStartUiOpen();
}

// Linear price, 200 for each warrior bought plus 200: none bought gives 200, two bought give 600.
// Without a game manager it is 200.
double GamePlayUIController::GetPriceMelee() {
  GameManager* gm = GameManager::Instance(world());
  return (gm ? gm->GetUserData().wasBoughtWarrior : 0) * 200.0 + 200.0;
}

// Returns false only when the screen's field is empty, which lets CheckNetworkConnect fall back to
// a toast. An already open screen is still passed on to its TurnOn.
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
  // The names are moved out first, so a preview queued while the loop runs goes into the emptied
  // member and not into the vector being walked.
  waiting.swap(pendingPreviews_);
  GameManager* gm = GameManager::Instance(world());
  for (const std::string& name : waiting) {
    // PreviewHeroUiOpen took the kind off the owned list when it queued the name. It is put back
    // and saved here, just before it is shown, and the check keeps it from being listed twice.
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
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->playerIsWinner) {
    Helper(cover_).PlayConfetti();
    SoundManager::Play(world(), GameConfigs::FIREWORK_KEY, 0.7f, false);
    SoundManager::Play(world(), GameConfigs::CROWN_KEY, 0.7f, false);
  } else {
    SoundManager::Play(world(), GameConfigs::NOT_CROWN_KEY, 0.8f, false);
  }
  StartRoutine(EndGameLater());
}

// Waits 2 s, then hands over to the end screen. Without one the level reloads itself after the
// reload delay and a half second under the black cover, 5.5 s after the match with the default
// delay.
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
  if (GameManager* gm = GameManager::Instance(world())) {
    // Leaving a lost level as the lose screen's reload does: the first level's tutorial is over.
    if (!gm->playerIsWinner) gm->GetUserData().SetFirstInGame(world(), false);
    // The run's data is reset before the reload, after playerIsWinner has been read for the step
    // above.
    gm->ResetData();
  }
  GameServices::Of(gameObject().world()).board().ReloadScene(gameObject().world());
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

// Shows the preview at once, or queues it while the run screen is open; GameStartUiOpen empties
// the queue.
void GamePlayUIController::PreviewHeroUiOpen(const std::string& charName) {
  if (!previewNewHeroUIHandler) {
    LogUtils::Log("Hero preview screen not built yet; " + charName + " not shown");
    return;
  }
  // The saved board is laid while the run starts; a new kind on it is shown on the board, not over the road.
  // The kind is not owned until it is shown, so a level started over before the board shows it again.
  if (runnerUIHandler && runnerUIHandler->IsOpen()) {
    pendingPreviews_.push_back(charName);
    if (GameManager* gm = GameManager::Instance(world()); gm && gm->GetUserData().purchasedHero) {
      std::erase_if(*gm->GetUserData().purchasedHero, [&charName](const NullableString& n) { return n == charName; });
      // Saved at once, so the stored profile also leaves the kind unowned until its preview opens.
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
  GameManager* gm = GameManager::Instance(world());
  if (!gm || gm->GetUserData().isAgree) return;
  if (!privacyPolicyUIHandler) {
    LogUtils::Log("Privacy screen not built yet; consent step skipped");
    return;
  }
  privacyPolicyUIHandler->TurnOn();
}

// The flag is cleared first, so one loss brings one offer. The reward is set before the screen
// opens because the screen shows it on opening: with two warriors bought the price is 600 and the
// offer 1800.
void GamePlayUIController::ShowBonusPackIfLastGameLose() {
  if (GameManager* gm = GameManager::Instance(world())) gm->lastGameIsLose = false;
  SetBonusPackReward2(3 * GetPriceMelee(), "GameLose");
  BonusPackUiOpen();
}

// Takes a multiple of the current bonus: numBonusCoin 100 and numBonus 1.5 give 150.
// SetBonusPackReward2 takes the finished amount instead. Both round to whole coins.
void GamePlayUIController::SetBonusPackReward(float numBonus, const std::string& placement) {
  bonusPackReward = std::nearbyint(numBonusCoin * static_cast<double>(numBonus));
  bonusPackPlacement = placement;
}

void GamePlayUIController::SetBonusPackReward2(double numBonus, const std::string& placement) {
  bonusPackReward = std::nearbyint(numBonus);
  bonusPackPlacement = placement;
}

void GamePlayUIController::UpdateNumBonusCoin(double value) { numBonusCoin = std::nearbyint(value); }

void GamePlayUIController::LoadBlack() { Helper(cover_).LoadBlack(); }

void GamePlayUIController::OnMoneyChange(double newMoneyValue) {
  // Recorded before the early returns. If it were skipped when there is no money text, Update
  // would see a difference and raise the event every frame.
  shownMoney_ = newMoneyValue;
  if (!moneyTxt) return;
  moneyTxt->SetText(GameUtility::SimpleMoneyText(newMoneyValue));
  auto* rt = moneyTxt->GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  // Finishes a pulse still running, so quick changes of money do not stack their scaling.
  engine::Tween::Complete(&rt->gameObject());
  // The text may be destroyed before the pulse ends, so the callback holds a Ref and checks it.
  engine::Ref<engine::ui::RectTransform> ref(rt);
  engine::ui::DOScale(*rt, 1.3f, 0.1f).OnComplete([ref] {
    if (auto* r = ref.Get()) r->SetLocalScale(1.0f);
  });
}

void GamePlayUIController::ShowLog(const std::string& log) { Helper(toast_).ShowLog(log); }

void GamePlayUIController::OnAdsRewardNotReady() { ShowLog(GameConfigs::ADS_NOT_READY); }

// Reads the slot directly, since this const method cannot create the helper; with no helper there
// are no bursts.
int GamePlayUIController::BurstsInFlight() const { return coinBurst_ ? coinBurst_->BurstsInFlight() : 0; }

void GamePlayUIController::AddCoins(Vec2 collectedCoinPosition, int amount, double addCoin,
                                    std::function<void()> OnAnimationComplete) {
  Helper(coinBurst_).AddCoins(collectedCoinPosition, amount, addCoin, std::move(OnAnimationComplete));
}

engine::Routine GamePlayUIController::Animate(Vec2 collectedCoinPosition, int amount, double addCoin,
                                              std::function<void()> OnAnimationComplete) {
  return Helper(coinBurst_).Animate(collectedCoinPosition, amount, addCoin, std::move(OnAnimationComplete));
}

void GamePlayUIController::Scale(GameObject& obj) { IScaleOnClick::Pulse(obj); }

void GamePlayUIController::HandController(bool on) { Helper(overlay_).HandController(on); }
void GamePlayUIController::IsShowBlackPanel(bool isShow) { Helper(overlay_).IsShowBlackPanel(isShow); }
void GamePlayUIController::StartTutorial() { Helper(overlay_).StartTutorial(gameStartUIHandler); }
void GamePlayUIController::StartFirstTutorial() { Helper(overlay_).StartFirstTutorial(); }
void GamePlayUIController::BuyMeleeEnd() { Helper(overlay_).BuyMeleeEnd(); }
void GamePlayUIController::BuyRangeEnd() { Helper(overlay_).BuyRangeEnd(); }
void GamePlayUIController::MergeEnd() { Helper(overlay_).MergeEnd(); }
void GamePlayUIController::TutorialEnd() { Helper(overlay_).TutorialEnd(); }

// Lists the screens that exist, open or not, so whoever needs the open ones must test IsOpen. The
// weekly reward and the dictionary hang on the start screen and are added only when it exists;
// empty fields are removed at the end.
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
  if (engine::Input::Of(world()).GetKeyDown(engine::Key::Escape)) OnEscape();
  // Money credited without an event (a burst cut short) is announced here, once.
  if (GameManager* gm = GameManager::Instance(world()); gm && gm->PlayerMoney() != shownMoney_)
    GameManager::OnMoneyChange(world()).Raise(gm->PlayerMoney());
}

void GamePlayUIController::OnEscape() { BackKey::Press(*this); }
