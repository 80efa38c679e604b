#pragma once
// The popup template's controller: shows the one sub-panel of its type, the close button when that
// panel may be closed, and carries the buttons' operations.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/BrixPopup.h"

namespace engine::ui {
class Button;
}

class PopupController : public engine::Component {
 public:
  std::vector<BrixPopup*> m_Pops;
  engine::ui::Button* m_ButtonClose = nullptr;
  PopupType m_Type = PopupType::SIMPLE;
  bool isGift = false;
  // The store page of this app (set by the template).
  std::string storePageUrl;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { FitScreen(); }

  void OnClose();
  void CloseApplication();
  void ResetScene();
  void UpdateClick();
  void OnRateButtonClick() {}
  void OnUpdateButtonClick() {}

  BrixPopup* Shown() const;
  // Whether any popup of the world shows a card: asked every frame of a run, so the popups keep a list
  // instead of being searched for.
  static bool AnyShown(engine::World& world);

 private:
  // Matches the screen's narrow side, so the card fits tall phones and wide windows alike.
  void FitScreen();
};
