/*
 * Plays the victory sequence: the progress bar sweeps up to the new value, the title pops in, and
 * the end of the title's tween starts the stars. The reward count is started alongside, not after
 * the stars. HideStars sets the state that StarAction animates from, so it runs both on opening
 * and right before the stars land.
 */
#include "game/screens/GameWinUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/board/CameraController.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/EndGameReward.h"

engine::Routine GameWinUIHandler::OnTurnOn() {
  co_await engine::Wait::EndOfFrame();
  // Both claim buttons are collapsed before the first wait that follows, so they are not seen at
  // full size.
  if (claimBtn) claimBtn->SetLocalScale(0.0f);
  if (claimx2Btn) claimx2Btn->SetLocalScale(0.0f);
  SoundManager::Play(world(), GameConfigs::VICTORY_KEY, 0.4f);
  co_await engine::Wait::NextFrame();

  GameManager* gm = GameManager::Instance(world());
  const int index = gm ? gm->GameIndex() : 1;
  const int p = EndGameReward::WinProgress(index);
  if (damegePercent) damegePercent->SetMaxValue(100);
  // The bar is put at the sweep's start straight away. For a progress of 60 it jumps to 40 and
  // then climbs to 60 in 0.6 s.
  SetProgress(p - 20);
  engine::Tween::Virtual(*this, p - 20, p, 0.6f, [this](int v) { SetProgress(v); }).SetEase(ease).SetLink(&gameObject());

  ShowMaps();
  HideStars();
  if (rectTitle) {
    rectTitle->SetLocalScale(0.0f);
    engine::ui::DOScale(*rectTitle, 1.0f, 0.7f).SetEase(engine::Ease::OutBack).OnComplete([this] {
      StartRoutine(StarAction());
    });
  }
  CountReward(1.7f);
  // The text shows one less than the current index: 8 gives "7".
  if (levelTxt) levelTxt->SetText(std::to_string(index - 1));
}

void GameWinUIHandler::HideStars() {
  for (engine::ui::RectTransform* s : rectTransformsStar) {
    // Five times the size, so that the tween down to 1 looks like a star falling onto the screen.
    s->SetLocalScale(5.0f);
    s->gameObject().SetActive(false);
  }
  for (engine::GameObject* p : particleSystemsStar) p->SetActive(false);
}

engine::Routine GameWinUIHandler::StarAction() {
  HideStars();
  co_await engine::Wait::Seconds(0.1f);
  for (size_t i = 0; i < rectTransformsStar.size(); ++i) {
    engine::ui::RectTransform* s = rectTransformsStar[i];
    // There may be fewer bursts than stars; the extra stars land without one.
    engine::GameObject* burst = i < particleSystemsStar.size() ? particleSystemsStar[i] : nullptr;
    s->gameObject().SetActive(true);
    engine::ui::DOScale(*s, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([burst, &world = world()] {
      if (burst) burst->SetActive(true);
      if (CameraController* cam = CameraController::Instance(world)) cam->ShakeCamera(cam->combatCam, 7.0f, 0.3f);
    });
    // A star takes 0.2 s to land and the next starts after 0.25 s, so landings and camera shakes
    // do not overlap their tweens; the third star starts about 0.6 s in.
    co_await engine::Wait::Seconds(0.25f);
  }
}
