#pragma once
// The tutorial's overlay: copies of the buy and fight buttons drawn above the dark panel, and a
// pulsing hand that points at the one to press.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TutorialUIHandler : public engine::Component {
 public:
  engine::GameObject* buyMeleeBtn = nullptr;
  engine::GameObject* buyRangeBtn = nullptr;
  engine::GameObject* fightBtn = nullptr;
  engine::GameObject* handImg = nullptr;

  void SetBuyMeleeBtn(bool isShow);
  void SetBuyRangeBtn(bool isShow);
  void SetFightBtn(bool isShow);
  void OnDestroy() override;

 private:
  void SetButton(engine::GameObject* button, bool isShow);
  void SetHand(bool isShow, engine::Vec3 pos);
};
