/*
 * Drifts a gift box across the board scene and opens the bonus pack when it is tapped. Init
 * switches the box off below level index 2 and otherwise starts its endless tweens; Update filters
 * taps and passes them to Tap, which sets the offer on the router before opening the screen that
 * reads it. Subscriptions last from OnEnable to OnDisable.
 */
#include "game/rewards/GiftBox.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/core/EvenManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"

// Grows 10% per level, with a multiplier that steps up every five: index 2 gives 1.1 x 12000 x 1 =
// 13200, index 6 gives 1.1^5 x 12000 x 2, about 38652.
float GiftBox::LevelReward(int gameIndex) {
  const float index = static_cast<float>(gameIndex);
  return std::pow(1.1f, index - 1.0f) * 12000.0f * std::ceil(index / 5.0f);
}

void GiftBox::OnEnable() {
  subs_ += EvenManager::OnGameStarted(world()).Subscribe([this] { gameObject().SetActive(false); });
  subs_ += EvenManager::OnBuyMeleeUpdatePrice(world()).Subscribe([this](double price) { SetLabel(8 * price); });
}

void GiftBox::OnDisable() { subs_.Clear(); }

void GiftBox::Start() {
  if (!cam) cam = engine::Camera::Main(gameObject().world());
  Init();
}

void GiftBox::Init() {
  const int index = GameManager::Instance(world()) ? GameManager::Instance(world())->GameIndex() : 1;
  if (index < 2) {
    gameObject().SetActive(false);
    return;
  }
  transform().SetPosition(leftPos);
  engine::DOMove(transform(), rightPos, 15).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  if (hand) {
    const engine::Vec3 p = hand->transform().LocalPosition();
    engine::DOLocalMoveY(hand->transform(), p.y - 0.6f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  // The label shows this level amount until a price event replaces it with 8 x the price.
  reward = LevelReward(index);
  SetLabel(reward);
}

void GiftBox::SetLabel(double value) {
  if (rewardTxt) rewardTxt->text = GameUtility::SimpleMoneyText(value);
}

void GiftBox::Update() {
  if (!cam || !engine::Input::Of(world()).GetMouseButtonDown(0)) return;
  // Only on the board's home screen: a tap during the run steers the master.
  GamePlayUIController* r = GamePlayUIController::Instance(world());
  if (!r || !r->gameStartUIHandler || !r->gameStartUIHandler->IsOpen()) return;
  if (GameServices::Of(world()).board().PointerOverUi()) return;
  const engine::Vec3 s = cam->WorldToScreenPoint(transform().Position());
  const engine::Vec2 m = engine::Input::Of(world()).MousePosition();
  // Distance is measured on screen, so the tap area keeps its size however far the box is. A z of
  // 0 or less means the box is not in front of the camera, where its screen point has no meaning.
  if (s.z <= 0 || std::hypot(m.x - s.x, m.y - s.y) > tapRadius) return;
  Tap();
}

void GiftBox::Tap() {
  GamePlayUIController* r = GamePlayUIController::Instance(world());
  if (!r || !r->bonusPackUIHandler) return;
  r->SetBonusPackReward(8, "CloudGiftBox");
  r->BonusPackUiOpen();
}

// Turned to face along the camera's position from itself, as the board's labels do.
void GiftBox::LateUpdate() {
  if (!cam) return;
  const engine::Vec3 p = transform().Position();
  const engine::Vec3 c = cam->transform().Position();
  // Apart from rounding this is c itself, so the box's drift does not change its facing. A vector
  // near zero has no direction and is skipped.
  const engine::Vec3 d = (p + c) - p;
  if (d.x * d.x + d.y * d.y + d.z * d.z > 1e-6f) transform().SetRotation(engine::Quat::LookRotation(d.Normalized()));
}
