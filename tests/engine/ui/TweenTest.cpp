#include "UiFixture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

using namespace uitest;

TEST_F(UiFixture, UiTweensReachTheirEndsAndTransformTweensMoveTheLayout) {
  TweenManager::Attach(world);
  RectTransform* rt = Add("Box", nullptr, {0.5f, 0.5f}, {100, 100});
  auto* img = rt->gameObject().AddComponent<Image>();
  img->type = ImageType::Filled;
  auto* group = rt->gameObject().AddComponent<CanvasGroup>();
  DOFade(*group, 0, 0.25f);
  DOFillAmount(*img, 0.5f, 0.25f);
  DOAnchorPos(*rt, {200, 0}, 0.25f);
  DOSizeDelta(*rt, {300, 50}, 0.25f);
  Frames(20);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(img->fillAmount, 0.5f);
  EXPECT_EQ(rt->Position(), (Vec2{740, 960}));
  EXPECT_EQ(rt->ScreenRect().width, 300);

  // A transform scale (a pulse) and a transform move (a slide) apply on top of the layout.
  DOScale(rt->transform(), 2.0f, 0.1f);
  DOLocalMove(rt->transform(), {0, -100, 0}, 0.1f);
  Frames(10);
  EXPECT_NEAR(rt->ScreenRect().width, 600, 1e-3f);
  EXPECT_NEAR(rt->Position().y, 860, 1e-3f);
  world.Destroy(&rt->gameObject());
  DOFade(*group, 1, 1);  // on a dying object: stops quietly
  Frames(3);
}
