/*
 * Presents a hero kind on a turning pedestal and offers coins for a rewarded ad. TurnOn stores the
 * kind and clears the claim before the screen opens; OnTurnOn resets the panel, then waits a frame
 * before filling in the portrait, stats and reward. Claiming and exiting both close through
 * TurnOff, which sends the panel towards the dictionary button, and OnTurnedOff hides the hero and
 * raises the event for that button.
 */
#include "game/rewards/PreviewNewHeroUIHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/board/UnitTitle.h"
#include "game/board/ChessCreater.h"
#include "game/board/MatchManager.h"
#include "game/board/MatchShop.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/feedback/SoundManager.h"
#include "game/rewards/HeroPortrait.h"
#include "game/rewards/RewardBoard.h"
#include "game/screens/GamePlayUIController.h"

void PreviewNewHeroUIHandler::TurnOn(const std::string& charName) {
  charName_ = charName;
  claimed_ = false;
  UIScreen::TurnOn();
}

engine::Routine PreviewNewHeroUIHandler::OnTurnOn() {
  if (popupRect) popupRect->SetAnchoredPosition({0, 0});
  if (lightRect) {
    // The spin loops without end, so one left from an earlier opening must go before a new one
    // starts.
    engine::Tween::Kill(&lightRect->gameObject());
    lightRect->transform().SetLocalRotation(engine::Quat::Identity());
    engine::DOLocalRotate(lightRect->transform(), {0, 0, -360}, 4, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true);
  }
  if (bg) {
    // TurnOff leaves the panel shrunk at the dictionary button; any tween still moving it is
    // killed first, or it would overwrite the reset position and scale.
    engine::Tween::Kill(&bg->gameObject());
    bg->SetAnchoredPosition({0, 0});
    bg->SetLocalPosition({0, 0, 0});
    bg->SetLocalScale(0.0f);
  }
  co_await engine::Wait::NextFrame();
  SoundManager::Play(world(), GameConfigs::PREVIEW_KEY, 0.6f);
  const CharacterSO* so = ChessCreater::Instance(world()) ? ChessCreater::Instance(world())->NameToSO(charName_) : nullptr;
  if (newHero) {
    newHero->turnSpeed = 60;  // a full turn every 6 s
    newHero->Show(charName_);
  }
  if (nameTxt) nameTxt->SetText(UnitTitle::Of(charName_));
  if (so) {
    if (damegeTxt) damegeTxt->SetText(GameUtility::SimpleMoneyText(so->damege));
    if (healthTxt) healthTxt->SetText(GameUtility::SimpleMoneyText(so->health));
  }
  if (bg) engine::ui::DOScale(*bg, 1.0f, 0.25f).SetUpdate(true);
  GameManager* gm = GameManager::Instance(world());
  MatchManager* mm = MatchManager::Instance(world());
  // The reward is the coin price MatchShop works out from the profile's wasBoughtWarrior, or 200
  // without both managers. Rounding to whole coins sends halves to the even neighbour in the
  // default mode, so 212.5 becomes 212.
  reward = std::nearbyint(gm && mm ? MatchShop::MathCoinPrice(*mm, gm->GetUserData().wasBoughtWarrior) : 200.0);
  if (rewardTxt) rewardTxt->SetText(GameUtility::SimpleMoneyText(reward));
}

void PreviewNewHeroUIHandler::ClaimBtn() {
  if (GamePlayUIController* r = GamePlayUIController::Instance(world())) r->CheckNetworkConnect();
  GameManager* gm = GameManager::Instance(world());
  if (!gm || claimed_) return;
  engine::Ref<PreviewNewHeroUIHandler> self(this);
  gm->ShowRewardAds(
      [self] {
        PreviewNewHeroUIHandler* h = self.Get();
        GameManager* gm = h ? GameManager::Instance(h->world()) : nullptr;
        // Tested again because a second ad can be requested before the first one pays; setting
        // claimed_ ahead of the payment keeps it to one payout per opening.
        if (!h || h->claimed_ || !gm) return;
        h->claimed_ = true;
        gm->AddCoin(h->reward);
        gm->SaveProfile();
        h->TurnOff();
      },
      nullptr, "OnGiveRewardNewHero");
}

void PreviewNewHeroUIHandler::ExitBtn() {
  TurnOff();
}

// The pedestal flies to the dictionary button while the panel fades.
void PreviewNewHeroUIHandler::TurnOff() {
  // The flight needs an open panel and a target, but the base TurnOff below runs in either case,
  // so the screen closes without them too.
  if (bg && targetTrans && IsOpen()) {
    engine::Tween::Kill(&bg->gameObject());
    engine::ui::DOScale(*bg, 0.0f, 0.3f).SetUpdate(true);
    engine::ui::DOMove(*bg, targetTrans->Position(), 0.3f).SetUpdate(true);
  }
  UIScreen::TurnOff();
}

// The light's spin has no end of its own; it runs until it is killed here or by the next opening.
void PreviewNewHeroUIHandler::StopLoops() {
  if (lightRect) engine::Tween::Kill(&lightRect->gameObject());
}

// After the fade: the pedestal shrinks towards the dictionary button, then the button hears of it.
void PreviewNewHeroUIHandler::OnTurnedOff() {
  if (newHero) {
    // Tweens on the pedestal are stopped before it is hidden, so none goes on moving an inactive
    // object.
    engine::Tween::Kill(&newHero->gameObject());
    newHero->Hide();
  }
  EvenManager::PreviewHeroToDictionaryBtn(world()).Raise();
}
