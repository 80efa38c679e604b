#include "game/board/MatchOutcome.h"

#include "engine/core/SceneManager.h"
#include "game/combat/BattleBoard.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"

double MatchOutcome::GetRewardColorFriend(int level) {
  int k = level / 5;
  if (level % 5 == 0) k -= 1;
  return static_cast<double>(k * 1000 + 1000);
}

void MatchOutcome::OnEnable() {
  end_ = BattleBoard::OnMatchEnd.Subscribe([this] {
    if (reloadOnEnd) StartRoutine(ReloadLater());
  });
}

void MatchOutcome::OnDisable() { end_.Reset(); }

engine::Routine MatchOutcome::ReloadLater() {
  co_await engine::Wait::Seconds(reloadAfter);
  if (GameManager::Instance) GameManager::Instance->ResetData();
  GameServices::Of(gameObject().world()).board().ReloadScene();
}
