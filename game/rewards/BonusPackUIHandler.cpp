/*
 * Runs the bonus pack popup, from opening with an offer to paying its coins after a rewarded ad.
 * TurnOn takes the amount and placement from the router, OnTurnOn grows the popup and writes the
 * amount a frame later, and a granted claim pays through CoinClaim, whose callback closes the
 * screen. While that payout runs, anim blocks both a new claim and the close button.
 */
#include "game/rewards/BonusPackUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/rewards/RewardBoard.h"
#include "game/screens/CoinClaim.h"
#include "game/screens/GamePlayUIController.h"

void BonusPackUIHandler::SetReward(double value, const std::string& placement) {
  reward = value;
  currentPlacement = placement;
}

void BonusPackUIHandler::TurnOn() {
  // The offer the opener set on the router.
  if (GamePlayUIController* r = GamePlayUIController::Instance(world()))
    if (!r->bonusPackPlacement.empty()) SetReward(r->bonusPackReward, r->bonusPackPlacement);
  // Zeroed before the screen opens, so the popup is not seen at full size in the frame before its
  // tween starts.
  if (popup) popup->SetLocalScale(0.0f);
  UIScreen::TurnOn();
}

engine::Routine BonusPackUIHandler::OnTurnOn() {
  co_await engine::Wait::NextFrame();
  if (popup) engine::ui::DOScale(*popup, 1.0f, 0.3f).SetUpdate(true);
  if (rewardTxt) rewardTxt->SetText(GameUtility::SimpleMoneyText(reward));
}

void BonusPackUIHandler::OnClaimBtnClick() {
  if (GamePlayUIController* r = GamePlayUIController::Instance(world())) r->CheckNetworkConnect();
  if (anim) return;
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  // The screen may be gone when the ad ends, so the callbacks look it up through a Ref instead of
  // capturing this.
  engine::Ref<BonusPackUIHandler> self(this);
  gm->ShowRewardAds(
      [self] {
        BonusPackUIHandler* h = self.Get();
        // anim is set here and not when the ad is requested, so a second pending ad must be turned
        // away during the payout.
        if (!h || h->anim) return;
        h->anim = true;
        const engine::Vec2 from = h->rewardBtn ? h->rewardBtn->Position() : engine::Vec2{};
        CoinClaim::Pay(h->world(), from, 20, h->reward, [self] {
          BonusPackUIHandler* b = self.Get();
          if (!b) return;
          b->anim = false;
          b->TurnOff();
        });
      },
      nullptr, "OnGiveGiftBoxReward" + currentPlacement);
}

void BonusPackUIHandler::CloseBtn() {
  if (!anim) TurnOff();
}
