#pragma once
// A chest of the chest screen: open or closed, and the coins it holds.
#include "engine/core/Component.h"

enum class ChestType { Coin = 0, Zubomon = 1 };

class Chest : public engine::Component {
 public:
  bool wasOpened = false;
  ChestType chestType = ChestType::Coin;
  double amount = 0;

  virtual void OnClick() { AnimOpenChest(); }
  virtual void AnimOpenChest() = 0;
  virtual void AnimShowReward() = 0;
  virtual void SetAmount(double num) { amount = num; }

  void SetStateOpen(bool isOpened) { wasOpened = isOpened; }
  bool IsOpen() const { return wasOpened; }
  double GetAmount() const { return amount; }
};
