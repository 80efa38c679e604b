#pragma once
// Buys melee heroes; its refresh also announces the melee price (OnBuyMeleeUpdatePrice).
#include "game/board/BuyUnitBtn.h"

class BuyWarriorBtn : public BuyUnitBtn {
 public:
  BuyWarriorBtn() : BuyUnitBtn(CombatType::Melee) {}
  int WasBoughtWarrior() const { return WasBought(); }
  void SetWasBoughtWarrior(int v) { SetWasBought(v); }
  void SellWarrior() { Sell(); }
};
