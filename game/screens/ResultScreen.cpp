/*
 * Carries a finished level from its reward to the next scene. TurnOn fixes the reward, CountReward
 * counts it up and then reveals the claim buttons, and either claim goes through Pay. When the
 * coins have landed, the completion event leads through OnCoinEnd to AfterCoins, which picks the
 * chest screen or the reload. wasRewarded lets one claim through per opening, and reloading_ does
 * the same for the reload.
 */
#include "game/screens/ResultScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameServices.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/board/MatchManager.h"
#include "game/core/AdServices.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/CoinClaim.h"
#include "game/screens/EndGameReward.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/MapIconArt.h"
#include "game/screens/OpenChestUIHandler.h"

// Button presses click through the router (every button of the game does), so the operations below
// make no click of their own.

void ResultScreen::TurnOn() {
  reloading_ = false;
  // This is the clock reading at opening, not a duration; TurnOff puts it back to -1.
  openedAt_ = engine::Time::Of(*this).Elapsed();
  // Known before the opening sequence runs, so a claim pressed in the screen's first frame pays it.
  wasRewarded = false;
  // Without a GameManager the reward is that of game index 1.
  reward = EndGameReward::Reward(GameManager::Instance(world()) ? GameManager::Instance(world())->GameIndex() : 1);
  UIScreen::TurnOn();
}

void ResultScreen::TurnOff() {
  openedAt_ = -1;
  UIScreen::TurnOff();
}

void ResultScreen::StopLoops() {
  if (claimx2Btn) engine::Tween::Kill(&claimx2Btn->gameObject());
}

void ResultScreen::NewGame() {
  GameServices::Of(gameObject().world()).board().ReloadScene(gameObject().world());
}

void ResultScreen::OnEnable() {
  coinEnd_ = CoinAnimComplete().Subscribe([this] { OnCoinEnd(); });
}

// Once the subscription is dropped, coins that land while the screen is disabled no longer move it
// on.
void ResultScreen::OnDisable() { coinEnd_.Reset(); }

void ResultScreen::ShowMaps() {
  MatchManager* mm = MatchManager::Instance(world());
  if (!mm) return;
  MapIconArt::Show(currentMapImg, currentMapTxt, mm->currentMapIcon);
  MapIconArt::Show(nextMapImg, nextMapTxt, mm->nextMapIcon);
}

void ResultScreen::SetProgress(int value) {
  if (damegePercent) damegePercent->SetValue(static_cast<float>(value));
  if (percentTxt) percentTxt->SetText(std::to_string(value) + "%");
}

void ResultScreen::CountReward(float seconds) {
  if (rewardEndGameTxt) rewardEndGameTxt->SetText(GameUtility::SimpleMoneyText(0));
  engine::ui::Text* label = rewardEndGameTxt;
  // The tween runs on floats, which hold whole numbers exactly only up to 16777216, so the
  // completion step writes the label again from the double.
  engine::Tween::Virtual(*this, 0.0f, static_cast<float>(reward), seconds,
                         [label](float v) {
                           if (label) label->SetText(GameUtility::SimpleMoneyText(std::nearbyint(static_cast<double>(v))));
                         })
      .SetEase(ease)
      .SetLink(&gameObject())
      .OnComplete([this] {
        // After a claim the label belongs to CountDown, so the full reward must not be written
        // back over it.
        if (rewardEndGameTxt && !wasRewarded) rewardEndGameTxt->SetText(GameUtility::SimpleMoneyText(reward));
        ClaimAnim();
      });
}

void ResultScreen::ClaimAnim() {
  if (claimx2Btn) {
    engine::ui::RectTransform* x2 = claimx2Btn;
    engine::ui::DOScale(*x2, 1.0f, 0.3f).OnComplete([x2] {
      // This pulse between 1.0 and 1.07 repeats without end; StopLoops is what kills it.
      engine::ui::DOScale(*x2, 1.07f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
    });
  }
  StartRoutine(ShowPlainClaimLater());
}

// The plain claim starts to grow 1.7 seconds after the doubled one and takes 0.3 more, so it
// reaches full size at about 2 seconds.
engine::Routine ResultScreen::ShowPlainClaimLater() {
  co_await engine::Wait::Seconds(1.7f);
  if (claimBtn) engine::ui::DOScale(*claimBtn, 1.0f, 0.3f);
}

void ResultScreen::ClaimBtn() {
  if (wasRewarded) return;
  wasRewarded = true;
  Pay(PlainCoins(), reward);
}

void ResultScreen::OnBtnRewardBonusClick() {
  if (GamePlayUIController* router = GamePlayUIController::Instance(world())) router->CheckNetworkConnect();
  if (wasRewarded) return;
  // wasRewarded is not set yet, so the plain claim stays open while the advertisement runs;
  // whichever claim finishes first is paid.
  engine::Ref<ResultScreen> self = this;
  if (GameManager* gm = GameManager::Instance(world()))
    gm->ShowRewardAds([self] { if (auto* s = self.Get()) s->OnSuccessRewardBonus(); }, nullptr, "OnGiveRewardEndGame");
}

void ResultScreen::OnSuccessRewardBonus() {
  if (wasRewarded) return;  // a late success after a plain claim pays nothing more
  wasRewarded = true;
  Pay(DoubleCoins(), 2 * reward);
}

// coins and amount are separate: a reward of 150 claimed doubled passes DoubleCoins() and an
// amount of 300.
void ResultScreen::Pay(int coins, double amount) {
  engine::Vec2 from{};
  if (coinImg) from = coinImg->Position();
  // The callback captures the event and not this screen, so it does not touch the screen itself;
  // the event must outlive the coin flight.
  engine::Event<>* done = &CoinAnimComplete();
  CoinClaim::Pay(world(), from, coins, amount, [done] { done->Raise(); });
  CountDown();
}

// Counts down from the plain reward, also after a doubled claim.
void ResultScreen::CountDown() {
  engine::ui::Text* label = rewardEndGameTxt;
  if (!label) return;
  engine::Tween::Virtual(*this, static_cast<float>(reward), 0.0f, 0.9f, [label](float v) {
    label->SetText(GameUtility::SimpleMoneyText(std::nearbyint(static_cast<double>(v))));
  }).SetLink(&label->gameObject());
}

void ResultScreen::OnCoinEnd() { StartRoutine(AfterCoins()); }

engine::Routine ResultScreen::AfterCoins() {
  co_await engine::Wait::Seconds(0.5f);
  GameManager* gm = GameManager::Instance(world());
  // With 2 keys the level reloads; with 3 the chest screen opens, provided one is set.
  if (gm && gm->NumKey() >= 3 && openChestUIHandler)
    OpenChestUi();
  else
    ReloadScene();
}

void ResultScreen::ReloadScene() {
  if (reloading_) return;
  reloading_ = true;
  if (IMediationAds* ads = AdServices::Of(gameObject().world()).mediation) {
    ads->ShowBanner();
    ads->HideMrec();
  }
  // The subclass hook runs before ResetData, while the finished level's data is still there.
  BeforeReload();
  if (GameManager* gm = GameManager::Instance(world())) gm->ResetData();
  // The fade is only started here; the reload is asked for straight after, without waiting for it.
  if (GamePlayUIController* router = GamePlayUIController::Instance(world()); router && router->blackLoad)
    engine::ui::DOFade(*router->blackLoad, 1.0f, 0.5f);
  GameServices::Of(gameObject().world()).board().ReloadScene(gameObject().world());
}

void ResultScreen::OpenChestUi() {
  TurnOff();
  if (openChestUIHandler) openChestUIHandler->TurnOn();
}
