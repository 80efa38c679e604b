/*
 * Shared behaviour of the reward cards: the focus mark follows the toggle, and the texts are built
 * by Fill, which subclasses call from Initial with their reward's name.
 */
#include "game/rewards/RewardDaily.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameUtility.h"

void RewardDaily::Start() { Initial(); }

void RewardDaily::OnEnable() {
  if (toggle) toggled_ = toggle->onValueChanged.Subscribe([this](bool) { OnToggleValueChange(); });
  // No change is reported while the card is disabled, so the focus mark is brought up to date
  // here.
  OnToggleValueChange();
}

void RewardDaily::OnDisable() { toggled_.Reset(); }

void RewardDaily::OnToggleValueChange() {
  if (focus) focus->SetActive(IsChoose());
}

void RewardDaily::SetAmount(double value) {
  amount = value;
  // Initial builds the texts from amount, so it has to run again after a change.
  Initial();
}

bool RewardDaily::IsChoose() const { return toggle && toggle->IsOn(); }

void RewardDaily::Fill(const std::string& what) {
  description = "+ " + GameUtility::SimpleMoneyText(amount) + " " + what;
  if (descriptionTxt) descriptionTxt->SetText(description);
  if (amountTxt) amountTxt->SetText(GameUtility::SimpleMoneyText(amount));
}
