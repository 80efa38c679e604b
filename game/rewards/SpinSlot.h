#pragma once
// One of the spin wheel's eight segments: coins scaled to the warrior price, or hero units onto the board.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

enum class RewardTypes { Coin = 0, Item = 1 };

class SpinSlot : public engine::Component {
 public:
  RewardTypes rewardType = RewardTypes::Coin;
  engine::GameObject* coinImg = nullptr;
  engine::GameObject* itemImg = nullptr;
  double moneyReward = 0;  // the least this segment pays
  float numScale = 1;
  double curMoneyReward = 0;
  double itemReward = 1;
  double curItemReward = 1;
  std::string heroRewardName = "Hero_M_Lv1";
  engine::ui::Text* moneyTxt = nullptr;
  engine::ui::RectTransform* rewardTrans = nullptr;

  void SetUpByMeleePrice(RewardTypes type, double meleePrice);
  // Pays the segment times `scaleValue`; `OnAnimationComplete` once the coins have landed (or at once).
  void OnReward(float scaleValue, std::function<void()> OnAnimationComplete);
};
