#pragma once
// The chest screen after a result screen when the player holds three keys or more: each tap on a closed
// chest spends a key and opens it; then three more keys for an advertisement, or the claim of the sum,
// plain or doubled, and the next level.
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/OpenByKeyChest.h"
#include "game/screens/UIScreen.h"

class OpenChestUIHandler : public UIScreen {
 public:
  engine::ui::Text* claimRewardTxt = nullptr;
  engine::ui::Text* x2ClaimRewardTxt = nullptr;
  engine::ui::CanvasGroup* keyUi = nullptr;
  engine::ui::CanvasGroup* buttonHolder = nullptr;
  engine::ui::RectTransform* moreKey = nullptr;
  engine::ui::RectTransform* claim = nullptr;
  engine::ui::RectTransform* claimBtn = nullptr;
  engine::ui::RectTransform* noThanksBtn = nullptr;
  std::vector<engine::ui::Image*> keyImgs;
  std::vector<OpenByKeyChest*> chests;
  double currentReward = 0;
  bool wasClaim = false;

  int NumKey() const;
  // Spends or grants keys: stores the count and shows the key bar or the button panel.
  void SetNumKey(int value);

  void TurnOn() override;
  void GetThreeKeyBtn();
  void NoThanksBtn();
  void ClaimBtn();
  void Claimx2Btn();
  void OnRewardBonusKeyEnd();
  void OnRewardAdsEnd();
  // True once the reload into the next level has been asked for.
  bool Reloading() const { return reloading_; }

 protected:
  engine::Routine OnTurnOn() override;

 private:
  engine::Routine ReloadLater();
  void ShowKeyUi();
  void ShowButton();
  void SumOpened();
  bool AnyClosed() const;
  // Where the claimed coins fly from: the middle of the screen.
  engine::Vec2 ClaimFrom() const;
  void OnCoinEnd();
  bool reloading_ = false;
};
