/*
 * Builds each shortcut from a getter and a setter that work on the live component, then tags the
 * tween through OwnedBy or OnObject. The lambdas capture by reference, so the link to the
 * GameObject is what must end a tween before its component is gone.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {
Tweener OwnedBy(Tweener t, const void* target, Component& c) { return t.SetTarget(target).SetLink(&c.gameObject()); }
Tweener OnObject(Tweener t, RectTransform& rt) { return t.SetTarget(&rt.gameObject()).SetLink(&rt.gameObject()); }
}  // namespace

Tweener DOFade(CanvasGroup& g, float to, float d) {
  return OwnedBy(Tween::To(g, [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, to, d), &g, g);
}
Tweener DOFade(Graphic& g, float to, float d) {
  return OwnedBy(Tween::To(g, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, to, d), &g, g);
}
Tweener DOColor(Graphic& g, Color to, float d) {
  return OwnedBy(Tween::To(g, [&g] { return g.color; }, [&g](Color c) { g.color = c; }, to, d), &g, g);
}
Tweener DOFillAmount(Image& img, float to, float d) {
  // Clamped before the tween starts: with linear easing from 0, a target of 1.5 over 3 seconds
  // would be full after 2 and then stand still.
  return OwnedBy(Tween::To(img, [&img] { return img.fillAmount; }, [&img](float f) { img.SetFillAmount(f); }, math::Clamp01(to), d),
                 &img, img);
}
Tweener DOValue(Slider& s, float to, float d) {
  return OwnedBy(Tween::To(s, [&s] { return s.Value(); }, [&s](float v) { s.SetValue(v); }, to, d), &s, s);
}
Tweener DOAnchorPos(RectTransform& rt, Vec2 to, float d) {
  return OnObject(Tween::To(rt, [&rt] { return rt.anchoredPosition; }, [&rt](Vec2 p) { rt.anchoredPosition = p; }, to, d), rt);
}
Tweener DOAnchorPosX(RectTransform& rt, float x, float d) {
  // Writes x alone, so it can run beside DOAnchorPosY on the same rect, while DOAnchorPos would
  // overwrite both.
  return OnObject(Tween::To(rt, [&rt] { return rt.anchoredPosition.x; }, [&rt](float v) { rt.anchoredPosition.x = v; }, x, d), rt);
}
Tweener DOAnchorPosY(RectTransform& rt, float y, float d) {
  return OnObject(Tween::To(rt, [&rt] { return rt.anchoredPosition.y; }, [&rt](float v) { rt.anchoredPosition.y = v; }, y, d), rt);
}
Tweener DOSizeDelta(RectTransform& rt, Vec2 to, float d) {
  return OnObject(Tween::To(rt, [&rt] { return rt.sizeDelta; }, [&rt](Vec2 s) { rt.sizeDelta = s; }, to, d), rt);
}
Tweener DOScale(RectTransform& rt, Vec3 to, float d) {
  return OnObject(Tween::To(rt, [&rt] { return rt.localScale; }, [&rt](Vec3 s) { rt.localScale = s; }, to, d), rt);
}
// Sets z as well as x and y.
Tweener DOScale(RectTransform& rt, float to, float d) { return DOScale(rt, Vec3{to, to, to}, d); }
Tweener DOMove(RectTransform& rt, Vec2 screenTo, float d) {
  return OnObject(Tween::To(rt, [&rt] { return rt.Position(); }, [&rt](Vec2 p) { rt.SetPosition(p); }, screenTo, d), rt);
}
Tweener DORotate(RectTransform& rt, float degrees, float d) {
  // The angle is tweened as a plain number: 350 to 10 turns back through 180 instead of crossing
  // 360.
  return OnObject(Tween::To(rt, [&rt] { return rt.rotation; }, [&rt](float r) { rt.rotation = r; }, degrees, d), rt);
}

}  // namespace engine::ui
