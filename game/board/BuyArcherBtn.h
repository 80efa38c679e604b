/*
 * Fixes the shared buy button to ranged units and forwards archer-named calls to it.
 */
#pragma once
// Buys ranged heroes.
#include "game/board/BuyUnitBtn.h"

class BuyArcherBtn : public BuyUnitBtn {
 public:
  BuyArcherBtn() : BuyUnitBtn(CombatType::Range) {}
  int WasBoughtArcher() const { return WasBought(); }
  void SetWasBoughtArcher(int v) { SetWasBought(v); }
  void SellArcher() { Sell(); }
};
