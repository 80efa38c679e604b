/*
 * Plays the entrance of the lose screen: claim buttons shrunk to nothing, sound, title and text
 * scaling in, then progress, maps and reward count. The shared parts, such as SetProgress,
 * CountReward and ReloadScene, come from ResultScreen.
 */
#include "game/screens/GameLoseUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/EndGameReward.h"

engine::Routine GameLoseUIHandler::OnTurnOn() {
  co_await engine::Wait::EndOfFrame();
  if (claimBtn) claimBtn->SetLocalScale(0.0f);
  if (claimx2Btn) claimx2Btn->SetLocalScale(0.0f);
  SoundManager::Play(world(), GameConfigs::LOSE_KEY, 0.6f);
  co_await engine::Wait::NextFrame();

  if (rectTitle) {
    rectTitle->SetLocalScale(0.0f);
    engine::ui::DOScale(*rectTitle, 1.0f, 1.0f).SetEase(engine::Ease::OutBack);
  }
  if (loseTxt) {
    loseTxt->SetLocalScale(0.4f);
    engine::ui::DOScale(*loseTxt, 1.0f, 2.0f).SetEase(engine::Ease::OutBounce);
  }
  GameManager* gm = GameManager::Instance(world());
  // With no game manager the screen falls back to level 1.
  const int index = gm ? gm->GameIndex() : 1;
  const int p = EndGameReward::LoseProgress(index);
  if (damegePercent) damegePercent->SetMaxValue(100);
  SetProgress(p);
  engine::Tween::Virtual(*this, p, p, 1.7f, [this](int v) { SetProgress(v); }).SetEase(ease).SetLink(&gameObject());
  ShowMaps();
  CountReward(1.0f);
  if (levelTxt) levelTxt->SetText(std::to_string(index));
}

void GameLoseUIHandler::CloseBtn() {
  // Set before the reload, so the reward already counts as dealt with when the scene goes.
  wasRewarded = true;
  ReloadScene();
}

// Clears the first-game flag, as the router does when it reloads a lost level itself.
void GameLoseUIHandler::BeforeReload() {
  if (GameManager* gm = GameManager::Instance(world())) gm->GetUserData().SetFirstInGame(world(), false);
}
