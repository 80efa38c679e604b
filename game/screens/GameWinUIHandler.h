#pragma once
// The win screen: progress through the block of five levels, the arenas, stars landing one after
// another, and the reward of the level counting up, claimed plainly or doubled after an advertisement.
#include <vector>

#include "engine/core/WorldEvent.h"
#include "engine/render/ParticleSystem.h"
#include "game/screens/ResultScreen.h"

class GameWinUIHandler : public ResultScreen {
 public:
  std::vector<engine::ui::RectTransform*> rectTransformsStar;
  std::vector<engine::GameObject*> particleSystemsStar;

  static inline engine::WorldEvent<> OnCoinAnimComplete{engine::Event<>::WithNoOp{}};

 protected:
  engine::Routine OnTurnOn() override;
  engine::Event<>& CoinAnimComplete() override { return OnCoinAnimComplete(world()); }
  int PlainCoins() const override { return 30; }
  int DoubleCoins() const override { return 20; }

 private:
  void HideStars();
  engine::Routine StarAction();
};
