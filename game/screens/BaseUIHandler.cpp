#include "game/screens/BaseUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/DailyClock.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/GamePlayUIController.h"

namespace {
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
int GameIndexNow(const engine::World& world) { return GameManager::Instance(world) ? GameManager::Instance(world)->GameIndex() : 1; }
}  // namespace

double BaseUIHandler::GetPriceMelee() {
  GameManager* gm = GameManager::Instance(world());
  return (gm ? gm->GetUserData().wasBoughtWarrior : 0) * 200.0 + 200.0;
}

uint64_t BaseUIHandler::DeviceNowTicks(engine::World& world) { return DailyClock::NowTicks(world); }

uint64_t BaseUIHandler::NowTicks() const { return clock ? clock() : DeviceNowTicks(world()); }

void BaseUIHandler::OnEnable() {
  subs_ += EvenManager::OnPurchasedNewHero(world()).Subscribe([this](const std::string&) { Show(dictionaryPing, true); });
  subs_ += EvenManager::OnBuyMeleeUpdatePrice(world()).Subscribe([this](double v) {
    if (bonusPackTxt) bonusPackTxt->SetText(GameUtility::SimpleMoneyText(v * 6));
  });
  subs_ += EvenManager::PreviewHeroToDictionaryBtn(world()).Subscribe([this] { DictionaryBtnShake(); });
}

void BaseUIHandler::OnDisable() { subs_.Clear(); }

void BaseUIHandler::Start() {
  // Six times half the melee price: with no warrior bought, 200 * 0.5 * 6 shows 600.
  if (bonusPackTxt) bonusPackTxt->SetText(GameUtility::SimpleMoneyText(GetPriceMelee() * 0.5 * 6));
}

void BaseUIHandler::HideMissingEntries() {
  if (!rewardWeekUIHandler) Show(rewardWeek, false);
  if (!dictionaryUIHandler && dictionaryBtn) dictionaryBtn->gameObject().SetActive(false);
  GamePlayUIController* r = GamePlayUIController::Instance(world());
  if (!r || !r->spinUIHandler) Show(spinBtn, false);
}

void BaseUIHandler::ShowHome() {
  if (levelIndex) levelIndex->SetText("Level " + std::to_string(GameIndexNow(world())));
  if (idle_) StopRoutine(idle_);
  idle_ = StartRoutine(IdleTime());
  if (rewardAds) {
    if (auto* rt = rewardAds->GetComponent<engine::ui::RectTransform>()) {
      engine::Tween::Kill(rewardAds);
      rt->SetLocalScale(1.0f);
      engine::ui::DOScale(*rt, 0.9f, 1).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
    }
  }
  if (GameIndexNow(world()) == 1) TurnOffSomeButton();
  HideMissingEntries();
}

void BaseUIHandler::TurnOn() {
  UIScreen::TurnOn();
  ShowHome();
}

void BaseUIHandler::StopLoops() {
  if (rewardAds) engine::Tween::Kill(rewardAds);
}

void BaseUIHandler::TurnOff() { UIScreen::TurnOff(); }

void BaseUIHandler::OnTurnedOff() {
  if (idle_) StopRoutine(idle_);
  // The handle is cleared so the next ShowHome doesn't try to stop a routine that has already
  // ended.
  idle_ = {};
}

void BaseUIHandler::RefreshIdleTime() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  const uint64_t now = NowTicks();
  uint64_t spin = gm->LastSpinTime(), week = gm->LastRewardWeekTime();
  if (DailyClock::Settle(spin, now)) gm->SetLastSpinTime(spin);
  if (DailyClock::Settle(week, now)) gm->SetLastRewardWeekTime(week);
  const int64_t left = DailyClock::SecondsLeft(now, gm->LastSpinTime());
  if (idleTimeTxt) idleTimeTxt->SetText(left > 0 ? GameUtility::SecondToTime(static_cast<int>(left)) : "FREE");
  Show(rewardWeekPing, DailyClock::SecondsLeft(now, gm->LastRewardWeekTime()) <= 0);
}

engine::Routine BaseUIHandler::IdleTime() {
  for (;;) {
    RefreshIdleTime();
    // Real time, so the countdown also advances while the game is paused.
    co_await engine::Wait::RealtimeSeconds(1);
  }
}

void BaseUIHandler::RewardWeekUiOpen() {
  if (rewardWeekUIHandler) rewardWeekUIHandler->TurnOn();
}

void BaseUIHandler::DictionaryUiOpen() {
  if (!dictionaryUIHandler) return;
  dictionaryUIHandler->TurnOn();
  // The mark is cleared once the dictionary has really been opened; without that screen it stays.
  Show(dictionaryPing, false);
}

void BaseUIHandler::DictionaryUiClose() {
  if (dictionaryUIHandler) dictionaryUIHandler->TurnOff();
}

void BaseUIHandler::SetGiftBoxReward() {
  if (GamePlayUIController* r = GamePlayUIController::Instance(world()))
    r->SetBonusPackReward2(3 * GetPriceMelee(), "ScreenGiftBox");
}

void BaseUIHandler::AddMoneyBtn() {
  GamePlayUIController* r = GamePlayUIController::Instance(world());
  if (!r) return;
  // Paid through the coin burst, from the button to the counter.
  engine::Vec2 from = r->target ? r->target->Position() : engine::Vec2{};
  if (rewardAds)
    if (auto* rt = rewardAds->GetComponent<engine::ui::RectTransform>()) from = rt->Position();
  r->AddCoins(from, 20, 10 * r->numBonusCoin);
}

void BaseUIHandler::TurnOffSomeButton() {
  Show(rewardAds, false);
  Show(rewardWeek, false);
  Show(spinBtn, false);
}

void BaseUIHandler::DictionaryBtnShake() {
  if (!dictionaryBtn) return;
  engine::DOShakeRotation(dictionaryBtn->transform(), 0.5f, 45, 9, 90, true);
  SoundManager::Play(world(), GameConfigs::DICTIONARY_SHAKE_KEY, 1.0f, false);
}
