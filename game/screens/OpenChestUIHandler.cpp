/*
 * Runs the chest screen, from handing out amounts to paying the total and reloading the scene.
 * OnTurnOn readies the chests, and a tap on one comes back through SetNumKey, which decides
 * between the key bar and the claim buttons. Three more keys can be earned with an advertisement,
 * which brings the bar back. Both claims set wasClaim before paying, so the reward is paid once,
 * and nothing here clears it. The end of the coins leads to ReloadLater.
 */
#include "game/screens/OpenChestUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/GameServices.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/core/AdServices.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/CoinClaim.h"
#include "game/screens/EndGameReward.h"
#include "game/screens/GamePlayUIController.h"

// Button presses click through the router, so the operations below make no click of their own.
namespace {
// A missing rect runs done at once, so a chain of steps goes on instead of stopping at the gap.
void ScaleTo(engine::ui::RectTransform* rt, float to, float d, std::function<void()> done = {}) {
  if (!rt) {
    if (done) done();
    return;
  }
  auto t = engine::ui::DOScale(*rt, to, d);
  if (done) t.OnComplete(std::move(done));
}
}  // namespace

engine::Vec2 OpenChestUIHandler::ClaimFrom() const {
  auto* rt = GetComponent<engine::ui::RectTransform>();
  return rt ? rt->Position() : engine::Vec2{};
}

int OpenChestUIHandler::NumKey() const { return GameManager::Instance(world()) ? GameManager::Instance(world())->NumKey() : 0; }

// Going from 0 to 3 brings the key bar back, and reaching 0 or running out of closed chests shows
// the buttons. The old count must be read before the new one is stored, or the change from 0 would
// go unnoticed.
void OpenChestUIHandler::SetNumKey(int value) {
  const int old = NumKey();
  if (value < 0) value = 0;
  if (value != 0) {
    if (!AnyClosed()) ShowButton();
    if (old == 0) ShowKeyUi();
  } else {
    ShowButton();
  }
  if (GameManager* gm = GameManager::Instance(world())) gm->SetNumKey(value);
  // The new count is also the index of the icon just used up: going from 3 to 2 fades keyImgs[2],
  // the third. A count of 3 with three icons fades none, and the clamp above keeps the index from
  // going negative.
  if (value < static_cast<int>(keyImgs.size())) engine::ui::DOFade(*keyImgs[static_cast<size_t>(value)], 0.0f, 0.2f);
}

void OpenChestUIHandler::TurnOn() {
  reloading_ = false;
  UIScreen::TurnOn();
}

engine::Routine OpenChestUIHandler::OnTurnOn() {
  if (IMediationAds* ads = AdServices::Of(gameObject().world()).mediation) {
    ads->ShowBanner();
    ads->HideMrec();
  }
  co_await engine::Wait::NextFrame();
  const int warrior = GameManager::Instance(world()) ? GameManager::Instance(world())->GetUserData().wasBoughtWarrior : 0;
  const auto [lo, hi] = EndGameReward::ChestAmountRange(warrior);
  for (size_t i = 0; i < chests.size(); ++i) {
    OpenByKeyChest* c = chests[i];
    // The chest ignores taps until it has this pointer.
    c->openChestUIHandler = this;
    c->ResetChest();
    c->SetAmount(static_cast<double>(engine::Random::Of(*this).Range(lo, hi)));
    auto* rt = c->gameObject().GetComponent<engine::ui::RectTransform>();
    // A chest without a rect misses the entrance but already has its reset and its amount.
    if (!rt) continue;
    rt->SetLocalScale(0.0f);
    // The chests pop in one by one: index 4 starts after 0.6 s and stays at scale 0 until then.
    engine::ui::DOScale(*rt, 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetDelay(0.15f * static_cast<float>(i));
  }
}

// An empty list counts as nothing closed, which makes SetNumKey show the buttons.
bool OpenChestUIHandler::AnyClosed() const {
  for (const OpenByKeyChest* c : chests)
    if (!c->IsOpen()) return true;
  return false;
}

void OpenChestUIHandler::SumOpened() {
  // Rebuilt from zero on each call, so calling it again before a claim counts nothing twice.
  // Opened chests of 50 and 70 give 120, and 240 on the double button.
  currentReward = 0;
  for (const OpenByKeyChest* c : chests)
    if (c->IsOpen()) currentReward += c->GetAmount();
  if (claimRewardTxt) claimRewardTxt->SetText(GameUtility::SimpleMoneyText(currentReward));
  if (x2ClaimRewardTxt) x2ClaimRewardTxt->SetText(GameUtility::SimpleMoneyText(2 * currentReward));
}

void OpenChestUIHandler::ShowKeyUi() {
  for (size_t i = 0; i < keyImgs.size() && i < 3; ++i) engine::ui::DOFade(*keyImgs[i], 1.0f, 0.1f);
  if (keyUi) {
    engine::Tween::Kill(keyUi);
    keyUi->SetAlpha(0);
    keyUi->gameObject().SetActive(true);
    engine::ui::DOFade(*keyUi, 1.0f, 0.3f);
    if (auto* rt = keyUi->gameObject().GetComponent<engine::ui::RectTransform>()) engine::ui::DOScale(*rt, 1.0f, 0.3f);
  }
  if (buttonHolder) {
    // The callback needs the object alone, and by the time the fade ends it may be destroyed.
    engine::Ref<engine::GameObject> panel = &buttonHolder->gameObject();
    // Stops a fade-in started by ShowButton, which would otherwise work against this fade-out.
    engine::Tween::Kill(buttonHolder);
    engine::ui::DOFade(*buttonHolder, 0.0f, 0.3f).OnComplete([panel] {
      if (auto* p = panel.Get()) p->SetActive(false);
    });
  }
}

void OpenChestUIHandler::ShowButton() {
  // The total is brought up to date before the panel with the amounts can be seen.
  SumOpened();
  if (buttonHolder) {
    engine::Tween::Kill(buttonHolder);
    buttonHolder->SetAlpha(0);
    buttonHolder->gameObject().SetActive(true);
    engine::ui::DOFade(*buttonHolder, 1.0f, 0.3f);
  }
  if (claim) claim->SetLocalScale(0.0f);
  if (moreKey) moreKey->SetLocalScale(0.0f);
  if (noThanksBtn) noThanksBtn->SetLocalScale(0.0f);
  engine::Ref<OpenChestUIHandler> self = this;
  // The refusal appears late on purpose of the chain: 0.3 s for the key offer to grow, then 2 s of
  // delay, then its own growth.
  ScaleTo(moreKey, 1.0f, 0.3f, [self] {
    if (!self) return;
    engine::Tween::DelayedCall(*self.Get(), 2.0f, [self] {
      if (self && self->noThanksBtn) ScaleTo(self->noThanksBtn, 1.0f, 0.3f);
    });
  });
  if (keyUi) {
    engine::Ref<engine::GameObject> bar = &keyUi->gameObject();
    engine::Tween::Kill(keyUi);
    if (auto* rt = keyUi->gameObject().GetComponent<engine::ui::RectTransform>()) engine::ui::DOScale(*rt, 0.0f, 0.3f);
    engine::ui::DOFade(*keyUi, 0.0f, 0.3f).OnComplete([bar] {
      if (auto* b = bar.Get()) b->SetActive(false);
    });
  }
}

void OpenChestUIHandler::GetThreeKeyBtn() {
  if (wasClaim) return;
  // With all chests open a key would be useless, so a message is shown in place of the
  // advertisement.
  if (!AnyClosed()) {
    if (GamePlayUIController::Instance(world())) GamePlayUIController::Instance(world())->ShowLog(GameConfigs::DONT_CHEST_CAN_OPEN);
    return;
  }
  engine::Ref<OpenChestUIHandler> self = this;
  if (GameManager* gm = GameManager::Instance(world()))
    gm->ShowRewardAds([self] { if (self) self->OnRewardBonusKeyEnd(); }, nullptr, "OnGiveBonusKey");
}

void OpenChestUIHandler::OnRewardBonusKeyEnd() {
  // A claim may have gone through while the advertisement was running.
  if (wasClaim) return;
  // Sets the count to 3 and does not add to it.
  SetNumKey(3);
}

void OpenChestUIHandler::NoThanksBtn() {
  if (claim) {
    claim->gameObject().SetActive(true);
    claim->SetLocalScale(0.0f);
  }
  if (claimBtn) claimBtn->SetLocalScale(0.0f);
  engine::Ref<OpenChestUIHandler> self = this;
  // The offers change places in steps: the key offer shrinks for 0.3 s, the claim panel grows for
  // 0.3 s, and the plain claim button follows 2 s later, about 2.6 s after the press.
  ScaleTo(moreKey, 0.0f, 0.3f, [self] {
    if (!self) return;
    ScaleTo(self->claim, 1.0f, 0.3f, [self] {
      if (!self) return;
      engine::Tween::DelayedCall(*self.Get(), 2.0f, [self] {
        if (self && self->claimBtn) ScaleTo(self->claimBtn, 1.0f, 0.3f);
      });
    });
  });
}

void OpenChestUIHandler::ClaimBtn() {
  if (wasClaim) return;
  // Set before the advertisement and the payment, so another press or a late rewarded success
  // finds the claim taken.
  wasClaim = true;
  SumOpened();
  if (GameManager* gm = GameManager::Instance(world())) gm->ShowInterAds("");
  GamePlayUIController::OnInterAdsPlay(world()).Raise();
  engine::Ref<OpenChestUIHandler> self = this;
  CoinClaim::Pay(world(), ClaimFrom(), 20, currentReward, [self] {
    if (self) self->OnCoinEnd();
  });
}

void OpenChestUIHandler::Claimx2Btn() {
  // wasClaim is checked here but not set, so if the advertisement brings no reward the plain claim
  // is still open.
  if (wasClaim) return;
  engine::Ref<OpenChestUIHandler> self = this;
  if (GameManager* gm = GameManager::Instance(world()))
    gm->ShowRewardAds([self] { if (self) self->OnRewardAdsEnd(); }, nullptr, "OnGiveChestRewardX2");
}

void OpenChestUIHandler::OnRewardAdsEnd() {
  if (wasClaim) return;  // a late success after a plain claim pays nothing more
  wasClaim = true;
  SumOpened();
  engine::Ref<OpenChestUIHandler> self = this;
  CoinClaim::Pay(world(), ClaimFrom(), 20, 2 * currentReward, [self] {
    if (self) self->OnCoinEnd();
  });
}

void OpenChestUIHandler::OnCoinEnd() { StartRoutine(ReloadLater()); }

engine::Routine OpenChestUIHandler::ReloadLater() {
  co_await engine::Wait::Seconds(0.3f);
  // Checked after the wait, so of two routines that overlap only the first resets the data and
  // reloads. TurnOn clears the flag for the next opening.
  if (reloading_) co_return;
  reloading_ = true;
  if (GameManager* gm = GameManager::Instance(world())) gm->ResetData();
  if (GamePlayUIController* router = GamePlayUIController::Instance(world()); router && router->blackLoad)
    engine::ui::DOFade(*router->blackLoad, 1.0f, 0.5f);
  GameServices::Of(gameObject().world()).board().ReloadScene(gameObject().world());
}
