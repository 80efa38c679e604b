/*
 * Slides a panel between its resting place and a point `dis` away along one axis, driven by game
 * events. Start records the resting place, and both moves aim at positions worked out from it, so
 * repeated calls do not drift. The subscriptions last only while the component is enabled.
 */
#include "game/screens/UIAction.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EvenManager.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/ZuboMasterMovement.h"

void UIAction::Start() {
  rect = GetComponent<engine::ui::RectTransform>();
  const engine::Vec3 p = transform().LocalPosition();
  inPos = {p.x, p.y};
  switch (fourDir) {
    case FourDir::Up: dir = {0, 1}; break;
    case FourDir::Down: dir = {0, -1}; break;
    case FourDir::Left: dir = {-1, 0}; break;
    case FourDir::Right: dir = {1, 0}; break;
  }
  started_ = true;
}

void UIAction::OnEnable() {
  subs_ += EvenManager::OnGameStarted(world()).Subscribe([this] { GoOut(); });
  subs_ += ZuboMasterMovement::OnStartRun(world()).Subscribe([this] { GoOut(); });
  subs_ += ZuboMasterManager::OnSuccessRunner(world()).Subscribe([this] {
    if (hasIn) GoIn();
  });
}

void UIAction::OnDisable() { subs_.Clear(); }

void UIAction::GoOut() {
  // An event can arrive before Start has run; without this the resting place and direction would
  // still be unset.
  if (!started_) Start();
  // With Up, a distance of 600 and a rest at (0, 100), the target is (0, 700).
  const engine::Vec2 to = inPos + dir * dis;
  auto move = engine::DOLocalMove(transform(), {to.x, to.y, 0}, 0.5f);
  // A fading banner starts slowly and is gone before it has moved far: a few frames at full speed would
  // already carry it over the counters above.
  if (fade) {
    move.SetEase(engine::Ease::InQuad);
    Fade(0, 0.12f);
  }
}

void UIAction::Fade(float to, float duration) {
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  // The group is added on first need, so a panel without one can still fade.
  if (!group) group = gameObject().AddComponent<engine::ui::CanvasGroup>();
  engine::ui::DOFade(*group, to, duration);
}

void UIAction::GoIn() {
  if (!started_) Start();
  engine::DOLocalMove(transform(), {inPos.x, inPos.y, 0}, 0.5f);
  if (fade) Fade(1, 0.5f);
}
