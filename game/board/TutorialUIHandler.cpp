#include "game/board/TutorialUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void TutorialUIHandler::SetBuyMeleeBtn(bool isShow) { SetButton(buyMeleeBtn, isShow); }
void TutorialUIHandler::SetBuyRangeBtn(bool isShow) { SetButton(buyRangeBtn, isShow); }
void TutorialUIHandler::SetFightBtn(bool isShow) { SetButton(fightBtn, isShow); }

void TutorialUIHandler::SetButton(engine::GameObject* button, bool isShow) {
  if (!button) return;
  button->SetActive(isShow);
  auto* rt = button->GetComponent<engine::ui::RectTransform>();
  // Just below the button's centre, so the finger points at its caption.
  const engine::Vec2 pos = rt ? rt->Position() - engine::Vec2{0, 1} * (0.1f * rt->ScreenRect().height) : engine::Vec2{};
  SetHand(isShow, {pos.x, pos.y, 0});
}

void TutorialUIHandler::SetHand(bool isShow, engine::Vec3 pos) {
  if (!handImg) return;
  handImg->SetActive(isShow);
  // Killed on both paths: the pulse never ends by itself, and showing the hand again would stack a
  // second one.
  engine::Tween::Kill(handImg);
  if (!isShow) return;
  auto* rt = handImg->GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  rt->SetPosition({pos.x, pos.y});
  // The negative y turns the image upside down; the tween's end keeps the sign, so the hand
  // shrinks from 1.5 to 1 and back without flipping.
  rt->SetLocalScale({1.5f, -1.5f, 1.5f});
  engine::ui::DOScale(*rt, engine::Vec3{1, -1, 1}, 1.0f).SetEase(engine::Ease::InSine).SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialUIHandler::OnDestroy() {
  // The hand is a child, destroyed before this: only its address is left to name its tweens by.
  if (handImg) engine::Tween::Kill(*this, handImg);
}
