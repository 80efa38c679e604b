/*
 * Drives the home screen shown before a battle: it paints the current and next arena, pulses the
 * fight button, announces boss levels and hands over to the battle. Arena names come in through
 * the spawn event and are read again from MatchManager in TurnOn, so both paths end in ShowMapImg.
 * StartBtn is the way out: it sets fought_, which nothing in this code clears, switches the battle
 * interface on and leaves the closing to a timed routine. The endless tweens on the fight button
 * and the hand are killed by target, so a restart must kill before it creates.
 */
#include "game/screens/GameStartUIHandler.h"

#include "game/board/TutorialManager.h"
#include "game/core/LogUtils.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/board/MatchManager.h"
#include "game/core/AdServices.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/InGameUIHandler.h"

namespace {

// Matches by substring in the order written, and the first hit wins. A name with none of the three
// words, an empty one included, gets the last colour.
engine::Color MapTint(const std::string& icon) {
  if (icon.find("Desert") != std::string::npos) return engine::Color::Hex(0xF2B84B);
  if (icon.find("Glacier") != std::string::npos) return engine::Color::Hex(0x7FD3F7);
  if (icon.find("Volcano") != std::string::npos) return engine::Color::Hex(0xF0663A);
  return engine::Color::Hex(0x7ED957);
}

// The prefix is cut only where it starts the name: "MapIcon_Desert" gives "Desert", while a name
// without it comes back unchanged.
std::string MapName(const std::string& icon) {
  const std::string prefix = "MapIcon_";
  return icon.rfind(prefix, 0) == 0 ? icon.substr(prefix.size()) : icon;
}

}  // namespace

void GameStartUIHandler::OnEnable() {
  BaseUIHandler::OnEnable();
  // The callback holds a bare this, so the subscription kept in subs_ must not outlive the
  // handler.
  subs_ += MatchManager::OnSpawnMap(world()).Subscribe(
      [this](const std::string& current, const std::string& next) { ShowMapImg(current, next); });
}

void GameStartUIHandler::ShowMapImg(const std::string& currentMapIcon, const std::string& nextMapIcon) {
  if (currentMapImg) currentMapImg->color = MapTint(currentMapIcon);
  if (nextMapImg) nextMapImg->color = MapTint(nextMapIcon);
  if (currentMapTxt) currentMapTxt->SetText(MapName(currentMapIcon));
  if (nextMapTxt) nextMapTxt->SetText(MapName(nextMapIcon));
}

void GameStartUIHandler::TurnOn() {
  UIScreen::TurnOn();
  ShowHome();
  // The icons were announced while the screen was hidden.
  if (MatchManager* mm = MatchManager::Instance(world())) ShowMapImg(mm->currentMapIcon, mm->nextMapIcon);
  if (fightBtn) {
    if (auto* rt = fightBtn->GetComponent<engine::ui::RectTransform>()) {
      // Reopening the screen must not stack a second endless loop, and a killed loop may leave the
      // button at any size between 1 and 1.05, hence the reset.
      engine::Tween::Kill(fightBtn);
      rt->SetLocalScale(1.0f);
      engine::ui::DOScale(*rt, 1.05f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  ShowWarningBoss();
  GamePlayUIController* r = GamePlayUIController::Instance(world());
  // The first level of a new player is guided.
  if (MatchManager* mm = MatchManager::Instance(world()); mm && GameManager::Instance(world()) && mm->Tutorial(GameManager::Instance(world())->GetUserData())) {
    TurnOffSomeButton();
    if (r) r->StartTutorial();
  }
  // The button is hidden unless the router exists and has a daily reward screen to open.
  if (dailyRewardBtn) dailyRewardBtn->SetActive(r && r->dailyRewardUIHandler);
}

void GameStartUIHandler::StopLoops() {
  BaseUIHandler::StopLoops();
  if (fightBtn) engine::Tween::Kill(fightBtn);
}

void GameStartUIHandler::TurnOff() { BaseUIHandler::TurnOff(); }

void GameStartUIHandler::ShowWarningBoss() {
  GameManager* gm = GameManager::Instance(world());
  // Index 20 shows the warning and 21 does not. After a loss it is skipped, so a retry of the same
  // boss level stays quiet.
  if (!gm || gm->lastGameIsLose || gm->GameIndex() % 10 != 0) return;
  if (!warningBossHolder || !warningGroup) return;
  SoundManager::Play(world(), GameConfigs::WARNING_KEY, 0.35f, false);
  warningBossHolder->SetLocalScale(0.0f);
  warningGroup->gameObject().SetActive(true);
  warningGroup->SetAlpha(0);
  engine::ui::DOFade(*warningGroup, 1, 0.3f);
  // The callbacks run after the tween and again 1.75 s later, when the screen may be gone, so each
  // one asks the reference again instead of using this.
  engine::Ref<GameStartUIHandler> self(this);
  engine::ui::DOScale(*warningBossHolder, 1.0f, 0.3f).OnComplete([self] {
    GameStartUIHandler* s = self.Get();
    if (!s || !s->warningBossHolder) return;
    // Six legs of 0.3 s add up to 1.8 s, so the hide at 1.75 s cuts into the last leg; HideWarning
    // kills the pulse for that reason.
    engine::ui::DOScale(*s->warningBossHolder, 1.2f, 0.3f).SetLoops(6, engine::LoopType::Yoyo);
    engine::Tween::DelayedCall(*s, 1.75f, [self] {
      if (GameStartUIHandler* h = self.Get()) h->HideWarning();
    });
  });
}

void GameStartUIHandler::HideWarning() {
  if (!warningGroup || !warningBossHolder) return;
  engine::ui::DOFade(*warningGroup, 0, 0.4f);
  // A pulse still running would write the same scale that the shrink below takes to 0.
  engine::Tween::Kill(&warningBossHolder->gameObject());
  engine::Ref<engine::ui::CanvasGroup> group(warningGroup);
  engine::ui::DOScale(*warningBossHolder, 0.0f, 0.4f).OnComplete([group] {
    if (auto* g = group.Get()) g->gameObject().SetActive(false);
  });
}

void GameStartUIHandler::SetOffCombatBtn() {
  if (buyMeleeBtn) buyMeleeBtn->SetActive(false);
  if (buyRangeBtn) buyRangeBtn->SetActive(false);
  if (fightBtn) fightBtn->SetActive(false);
}

namespace {
engine::Vec3 BelowButton(engine::GameObject* btn) {
  if (!btn) return {};
  auto* rt = btn->GetComponent<engine::ui::RectTransform>();
  if (!rt) return {};
  const engine::Vec2 p = rt->Position();
  // 0.1 of the world up direction, in screen pixels of the button's canvas.
  const float up = 0.1f * rt->LocalToScreen().b.y * 100;
  // The offset grows with the canvas scale: with b.y at 2 it is 0.1 * 2 * 100 = 20, so the hand
  // lands 20 pixels under the button's position.
  return {p.x, p.y - up, 0};
}
}  // namespace

// The three button setters share one hand. Hiding a button also hides the hand, even if it points
// at another button, so hide the old button before showing the next.
void GameStartUIHandler::SetBuyMeleeBtn(bool isShow) {
  if (buyMeleeBtn) buyMeleeBtn->SetActive(isShow);
  SetHand(isShow, BelowButton(buyMeleeBtn));
}

void GameStartUIHandler::SetBuyRangeBtn(bool isShow) {
  if (buyRangeBtn) buyRangeBtn->SetActive(isShow);
  SetHand(isShow, BelowButton(buyRangeBtn));
}

void GameStartUIHandler::SetFightBtn(bool isShow) {
  if (fightBtn) fightBtn->SetActive(isShow);
  SetHand(isShow, BelowButton(fightBtn));
}

void GameStartUIHandler::SetHand(bool isShow, engine::Vec3 pos) {
  if (!handImg) return;
  handImg->SetActive(isShow);
  // Killed on hiding as well as on showing, because the loop below has no end of its own.
  engine::Tween::Kill(handImg);
  if (!isShow) return;
  auto* rt = handImg->GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  rt->SetPosition({pos.x, pos.y});
  // The negative y turns the picture upside down. The tween's target keeps the sign, otherwise the
  // hand would flip over during the pulse.
  rt->SetLocalScale(engine::Vec3{1.5f, -1.5f, 1.5f});
  engine::ui::DOScale(*rt, engine::Vec3{1, -1, 1}, 1).SetEase(engine::Ease::InSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void GameStartUIHandler::SetGiftBoxReward() {
  if (GamePlayUIController* r = GamePlayUIController::Instance(world())) r->SetBonusPackReward(6, "ScreenGiftBox");
}

void GameStartUIHandler::Scale(engine::GameObject& obj) { IScaleOnClick::Pulse(obj); }

void GameStartUIHandler::StartBtn() {
  if (fought_) return;
  // No battle before the privacy terms are accepted.
  if (GameManager::Instance(world()) && !GameManager::Instance(world())->GetUserData().isAgree) {
    LogUtils::Log("The privacy terms are not accepted yet");
    return;
  }
  // Set after the terms check, so a refused press can be repeated, and before the battle starts,
  // so a second press cannot start it twice.
  fought_ = true;
  StartRoutine(TurnOffLater());
  if (mergeCam) mergeCam->SetActive(false);
  if (MatchManager* mm = MatchManager::Instance(world()); mm && mm->mergeCam) mm->mergeCam->SetActive(false);
  if (GamePlayUIController* r = GamePlayUIController::Instance(world()); r && r->inGameUIHandler) r->inGameUIHandler->TurnOn();
  SetHand(false, {});
  if (EvenManager::OnGameStarted(world()).HasListeners()) EvenManager::OnGameStarted(world()).Raise();
  if (GameManager::Instance(world())) GameManager::Instance(world())->MatchStarted();
  if (GameManager::gameStates == GameStates::Tutorial) TutorialManager::EndStep4(world()).Raise();
  if (IMediationAds* ads = AdServices::Of(gameObject().world()).mediation) ads->ReshowCollapeBanner();
}

engine::Routine GameStartUIHandler::TurnOffLater() {
  // The screen stays in sight while the battle begins, but a buy now would drop a unit into the battle.
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
  // Leaving() is already true during this wait, which lasts 5 s unless closeAfterFight is changed.
  co_await engine::Wait::Seconds(closeAfterFight);
  TurnOff();
}
