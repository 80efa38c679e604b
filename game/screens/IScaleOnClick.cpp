/*
 * Chains two tweens on the object's rect: the end of the growth starts the shrink, through a Ref
 * because the rect may be gone by then.
 */
#include "game/screens/IScaleOnClick.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void IScaleOnClick::Pulse(engine::GameObject& obj) {
  auto* rt = obj.GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  engine::Tween::Complete(&obj);
  engine::Ref<engine::ui::RectTransform> ref(rt);
  engine::ui::DOScale(*rt, 1.1f, 0.2f).SetUpdate(true).OnComplete([ref] {
    if (auto* r = ref.Get()) engine::ui::DOScale(*r, 1.0f, 0.2f).SetUpdate(true);
  });
}
