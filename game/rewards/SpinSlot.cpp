/*
 * Works out what a wheel segment is worth and pays it. SetUpByMeleePrice must run before OnReward,
 * since it sets the current amounts that OnReward multiplies.
 */
#include "game/rewards/SpinSlot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameUtility.h"
#include "game/rewards/RewardBoard.h"
#include "game/screens/CoinClaim.h"

void SpinSlot::SetUpByMeleePrice(RewardTypes type, double meleePrice) {
  rewardType = type;
  // With numScale 1.5 and a price of 200 the segment pays 300; a moneyReward of 500 would lift
  // that to 500.
  curMoneyReward = std::nearbyint(static_cast<double>(numScale) * meleePrice);
  if (curMoneyReward < moneyReward) curMoneyReward = moneyReward;
  curItemReward = itemReward;
  const bool item = rewardType == RewardTypes::Item;
  if (coinImg) coinImg->SetActive(!item);
  if (itemImg) itemImg->SetActive(item);
  if (moneyTxt) moneyTxt->SetText(item ? "" : GameUtility::SimpleMoneyText(curMoneyReward));
}

void SpinSlot::OnReward(float scaleValue, std::function<void()> OnAnimationComplete) {
  if (rewardType == RewardTypes::Coin) {
    // The coins start at rewardTrans, else at the segment's own rect, else at the zero position.
    const engine::Vec2 from =
        rewardTrans ? rewardTrans->Position() : GetComponent<engine::ui::RectTransform>()
                                                    ? GetComponent<engine::ui::RectTransform>()->Position()
                                                    : engine::Vec2{};
    CoinClaim::Pay(world(), from, 20, curMoneyReward * scaleValue, std::move(OnAnimationComplete));
    return;
  }
  // An itemReward of 1 with scaleValue 2 asks for two units; a fraction would be cut off.
  RewardBoard::Place(world(), heroRewardName, static_cast<int>(curItemReward * scaleValue));
  if (OnAnimationComplete) OnAnimationComplete();
}
