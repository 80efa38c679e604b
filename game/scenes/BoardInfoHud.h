#pragma once
// The board phase's heads-up display: the level number and the coins. The battle layer adds its buy
// and fight buttons to the same canvas through MainScene's extensions.
#include "engine/core/Component.h"
#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class BoardInfoHud : public engine::Component {
 public:
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* coinText = nullptr;
  // A short-lived line for GameManager::OnNotice.
  engine::ui::Text* noticeText = nullptr;
  float noticeSeconds = 3.5f;

  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void ShowNotice(const std::string& text);

  // Builds the display on `canvas` and returns it.
  static BoardInfoHud* Build(engine::GameObject& canvas);

 private:
  engine::Routine HideNotice();
  engine::Subscriptions subs_;
  engine::RoutineHandle hide_;
};
