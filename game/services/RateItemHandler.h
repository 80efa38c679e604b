#pragma once
// One star of the rating popup.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Image;
}

class RateItemHandler : public engine::Component {
 public:
  engine::ui::Image* m_EnableSprite = nullptr;   // the lit look
  engine::ui::Image* m_DisableSprite = nullptr;  // the unlit look
  int m_Index = 0;
  bool m_IsEnable = false;
  engine::Event<int> OnRateClick;

  void Awake() override;
  void OnClick();
  void SetEnable(bool isEnable);

 private:
  engine::Subscription click_;
};
