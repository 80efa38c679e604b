/*
 * Shows one message at a time by restarting a two-second rise and fade on a shared canvas group,
 * then switches the group's object off.
 */
#include "game/screens/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/LogUtils.h"

void Toast::ShowLog(const std::string& log) {
  engine::ui::CanvasGroup* group = parts ? parts->logCanvasGroup : nullptr;
  if (!group) {
    LogUtils::Log(log);
    return;
  }
  if (parts->logTxt) parts->logTxt->SetText(log);
  auto* rt = group->GetComponent<engine::ui::RectTransform>();
  group->SetAlpha(1);
  group->gameObject().SetActive(true);
  // Running tweens must stop first, or they would keep driving the same alpha and position as the
  // new ones.
  engine::Tween::Kill(group);
  if (rt) {
    engine::Tween::Kill(&rt->gameObject());
    rt->SetAnchoredPosition({0, 0});
    engine::ui::DOAnchorPosY(*rt, 200, 2).SetUpdate(true);
  }
  engine::Ref<engine::ui::CanvasGroup> ref(group);
  engine::ui::DOFade(*group, 0, 2).SetUpdate(true).OnComplete([ref] {
    // The group may be gone by now.
    if (auto* g = ref.Get()) g->gameObject().SetActive(false);
  });
}
