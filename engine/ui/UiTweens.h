#pragma once
// Tween shortcuts for the interface. Fades and colours target the component; moves, sizes and scales
// target the GameObject (so Tween::Kill(&gameObject) stops them with the transform tweens). All stop
// quietly once their object is destroyed.
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

Tweener DOFade(CanvasGroup& g, float to, float duration);
Tweener DOFade(Graphic& g, float to, float duration);
Tweener DOColor(Graphic& g, Color to, float duration);
Tweener DOFillAmount(Image& img, float to, float duration);
Tweener DOValue(Slider& s, float to, float duration);
Tweener DOAnchorPos(RectTransform& rt, Vec2 to, float duration);
Tweener DOAnchorPosX(RectTransform& rt, float x, float duration);
Tweener DOAnchorPosY(RectTransform& rt, float y, float duration);
Tweener DOSizeDelta(RectTransform& rt, Vec2 to, float duration);
Tweener DOScale(RectTransform& rt, Vec3 to, float duration);
Tweener DOScale(RectTransform& rt, float to, float duration);
// The pivot to a screen position.
Tweener DOMove(RectTransform& rt, Vec2 screenTo, float duration);
Tweener DORotate(RectTransform& rt, float degrees, float duration);

}  // namespace engine::ui
