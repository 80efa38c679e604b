/*
 * Throws the sparks out from the centre in a ring each time the object is enabled, shrinking and
 * fading them on the way.
 */
#include "game/screens/StarBurst.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void StarBurst::OnEnable() {
  const float n = static_cast<float>(sparks.size());
  for (size_t i = 0; i < sparks.size(); ++i) {
    engine::ui::Image* s = sparks[i];
    auto* rt = s->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rt) continue;
    // Tweens of an unfinished burst, on the object or the image, would fight the new ones.
    engine::Tween::Kill(&s->gameObject());
    engine::Tween::Kill(s);
    // Spreads the sparks evenly around the circle: eight stand 45 degrees apart, all turned by 0.3
    // radians.
    const float a = 6.2831853f * static_cast<float>(i) / n + 0.3f;
    // Odd sparks stop at 105 of 150, which gives the ring two depths.
    const float reach = distance * (i % 2 ? 0.7f : 1.0f);
    rt->SetAnchoredPosition({0, 0});
    rt->SetLocalScale(1.0f);
    s->color.a = 1;
    engine::ui::DOAnchorPos(*rt, {std::cos(a) * reach, std::sin(a) * reach}, duration).SetEase(engine::Ease::OutCubic);
    engine::ui::DOScale(*rt, 0.2f, duration).SetEase(engine::Ease::InQuad);
    engine::ui::DOFade(*s, 0.0f, duration).SetEase(engine::Ease::InQuad);
  }
}
