#pragma once
// Shows a notification that comes due while the game runs as a banner at the top of the screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class NotificationToast : public engine::Component {
 public:
  static constexpr float SHOW_SECONDS = 4.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show(const std::string& title, const std::string& text);
  engine::Subscription shown_;
  engine::Ref<engine::GameObject> banner_;
  float left_ = 0;
};
