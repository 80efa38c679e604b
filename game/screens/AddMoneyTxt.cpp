#include "game/screens/AddMoneyTxt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/core/GameUtility.h"

void AddMoneyTxt::Start() {
  if (!cam) cam = engine::Camera::Main(gameObject().world());
}

void AddMoneyTxt::SetOpacity(float a) {
  opacity_ = a;
  if (!moneyTxt) return;
  moneyTxt->color.a = a;
  // The outline stays a little fainter than the letters throughout the fade.
  moneyTxt->outlineColor.a = 0.85f * a;
}

void AddMoneyTxt::SetUpAndFly(engine::Vec3 pos, double numCoin, int) {
  engine::GameObject& go = gameObject();
  engine::Tween::Kill(&go);
  engine::Tween::Kill(this);
  if (moneyTxt) {
    moneyTxt->text = GameUtility::SimpleMoneyText(numCoin);
    size_ = moneyTxt->fontSize;
  }
  SetOpacity(1);
  go.transform().SetLocalScale(engine::Vec3{0.4f, 0.4f, 0.4f});
  engine::DOScale(go.transform(), 1.0f, 0.6f).SetEase(engine::Ease::OutSine);
  go.transform().SetPosition(pos);
  const float dx = looks_.Range(-spreadX, spreadX);
  const float dy = looks_.Range(1.0f, spread + 2);
  engine::Ref<AddMoneyTxt> self(this);
  engine::DOMove(go.transform(), pos + engine::Vec3{dx, dy, 0}, 0.6f).SetEase(engine::Ease::OutSine).OnComplete([self] {
    AddMoneyTxt* t = self.Get();
    if (!t) return;
    engine::Tween::To(*t, [self] { return self.Get() ? self.Get()->Opacity() : 0.0f; },
                      [self](float a) {
                        if (AddMoneyTxt* m = self.Get()) m->SetOpacity(a);
                      },
                      0.0f, 0.3f)
        .SetEase(engine::Ease::OutQuint)
        .SetTarget(t)
        .SetLink(&t->gameObject());
    engine::Transform& tr = t->transform();
    engine::DOMoveY(tr, tr.Position().y + 2, 0.3f).SetEase(engine::Ease::OutQuint).OnComplete([self] {
      if (AddMoneyTxt* m = self.Get()) m->gameObject().SetActive(false);
    });
  });
}

void AddMoneyTxt::LateUpdate() {
  // The text's size follows the object's scale (the pop-in).
  if (moneyTxt) moneyTxt->fontSize = size_ * transform().LocalScale().x;
}
