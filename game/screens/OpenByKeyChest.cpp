/*
 * Handles one chest from tap to reward. OnClick spends a key through the owning screen,
 * AnimOpenChest fades the closed picture, and the end of that fade calls AnimShowReward.
 * ResetChest undoes all of this, so the same object serves the next visit.
 */
#include "game/screens/OpenByKeyChest.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameUtility.h"
#include "game/screens/OpenChestUIHandler.h"

void OpenByKeyChest::Start() {
  if (!model) return;
  // The wobble: a few degrees either side of its start angle, for ever (the flat picture turns in the
  // screen's plane, so a full 20 degrees would look like a tumble).
  const float start = model->rotation;
  engine::Tween::To(*this, [m = model] { return m->rotation; }, [m = model](float r) { m->rotation = r; }, start - 6.0f, 1.5f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(&model->gameObject())
      .SetLink(&model->gameObject());
  // This is the other end of the swing, provided the tween reads its start value on its first
  // step: a start angle of 10 swings between 16 and 4.
  model->rotation = start + 6.0f;
}

void OpenByKeyChest::OnClick() {
  if (wasOpened || !openChestUIHandler || openChestUIHandler->NumKey() <= 0) return;
  // Marked before the key is spent, because SetNumKey asks which chests are still closed and may
  // add up the opened ones.
  wasOpened = true;
  openChestUIHandler->SetNumKey(openChestUIHandler->NumKey() - 1);
  AnimOpenChest();
}

void OpenByKeyChest::AnimOpenChest() {
  if (chestEffect) {
    engine::ui::Image* fx = chestEffect;
    fx->SetFillAmount(1);
    engine::Tween::To(*this, [fx] { return fx->FillAmount(); }, [fx](float f) { fx->SetFillAmount(f); }, 0.0f, 0.4f)
        .SetTarget(fx)
        .SetLink(&fx->gameObject())
        .OnComplete([this] { AnimShowReward(); });
  } else {
    // Without a picture there is no tween to wait for, so the reward appears at once.
    AnimShowReward();
  }
  if (chestAnim) {
    chestAnim->SetTrigger("Hit");
    chestAnim->SetTrigger("DieByCombat");
    chestAnim->SetBool("Disapear", true);
  }
}

void OpenByKeyChest::AnimShowReward() {
  if (!rewardHolder) return;
  auto* rt = rewardHolder->gameObject().GetComponent<engine::ui::RectTransform>();
  rewardHolder->gameObject().SetActive(true);
  if (!rt) return;
  // Starts from nothing each time, since the holder keeps the full size of the last reveal while
  // it is hidden.
  rt->SetLocalScale(0.0f);
  engine::ui::DOScale(*rt, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

void OpenByKeyChest::SetAmount(double num) {
  Chest::SetAmount(num);
  if (amountTxt) amountTxt->SetText(GameUtility::SimpleMoneyText(num));
}

void OpenByKeyChest::ResetChest() {
  wasOpened = false;
  if (chestEffect) chestEffect->SetFillAmount(1);
  if (rewardHolder) rewardHolder->gameObject().SetActive(false);
  if (chestAnim) {
    // The flag set on opening has to be cleared before Idle is played, or it would still be set
    // for the closed chest.
    chestAnim->SetBool("Disapear", false);
    chestAnim->Play("Idle");
  }
}
