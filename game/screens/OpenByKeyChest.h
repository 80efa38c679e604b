#pragma once
// One chest on the chest screen: a tap spends a key, dissolves the closed picture and reveals the coins.
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/Chest.h"

class OpenChestUIHandler;

class OpenByKeyChest : public Chest {
 public:
  // The closed-chest picture; its fill is the dissolve factor, 1 (whole) to 0 (gone).
  engine::ui::Image* chestEffect = nullptr;
  engine::Transform* rewardHolder = nullptr;
  engine::ui::Text* amountTxt = nullptr;
  engine::Animator* chestAnim = nullptr;
  OpenChestUIHandler* openChestUIHandler = nullptr;
  // The part that wobbles while the chest waits.
  engine::ui::RectTransform* model = nullptr;

  void Start() override;
  void OnClick() override;
  void AnimOpenChest() override;
  void AnimShowReward() override;
  void SetAmount(double num) override;
  // Closed again, for a new visit of the screen.
  void ResetChest();
};
