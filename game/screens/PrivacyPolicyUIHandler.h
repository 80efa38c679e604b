#pragma once
// The privacy consent that must be accepted before play: a sentence with links to the terms of
// service and the privacy policy, a check box and a continue button that works only once it is ticked.
#include <string>

#include "engine/core/WorldEvent.h"
#include "game/screens/UIScreen.h"

namespace engine::ui {
class CanvasGroup;
class Text;
class Toggle;
}  // namespace engine::ui

class PrivacyPolicyUIHandler : public UIScreen {
 public:
  static inline engine::WorldEvent<> OnContinueBtnClick{engine::Event<>::WithNoOp{}};

  engine::ui::Text* title = nullptr;
  engine::GameObject* cam = nullptr;  // the interface is hit-tested in screen space
  std::string des = "To continue playing, you need to confirm that you agree our studio's ";
  std::string termsLink;
  std::string des2 = " and have read our ";
  std::string privacyLink;
  engine::ui::Toggle* toggle = nullptr;
  engine::GameObject* grayBtn = nullptr;
  bool isAgree = false;

  // The sentence's links, built from the studio's addresses.
  static std::string Link(const std::string& address, const std::string& caption);

  void Awake() override;
  void Start() override;
  void Update() override;

  void TurnOn() override;
  void OnToggleValueChange();
  void ContinueBtn();
 protected:
  engine::Routine OnTurnOn() override;

 private:
  void ShowGray();
};
