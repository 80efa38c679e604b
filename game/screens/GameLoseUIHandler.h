#pragma once
// The lose screen after a lost battle: a consolation reward (what the previous level paid for a win),
// plain or doubled, then the same level again.
#include "engine/core/WorldEvent.h"
#include "game/screens/ResultScreen.h"

class GameLoseUIHandler : public ResultScreen {
 public:
  engine::ui::RectTransform* loseTxt = nullptr;

  static inline engine::WorldEvent<> OnCoinAnimComplete{engine::Event<>::WithNoOp{}};

  // Back to the level without payment.
  void CloseBtn();

 protected:
  engine::Routine OnTurnOn() override;
  engine::Event<>& CoinAnimComplete() override { return OnCoinAnimComplete(world()); }
  int PlainCoins() const override { return 20; }
  int DoubleCoins() const override { return 30; }
  void BeforeReload() override;
};
