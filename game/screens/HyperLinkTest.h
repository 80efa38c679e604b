#pragma once
// A plain text with one clickable link to the privacy policy.
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

class HyperLinkTest : public engine::Component {
 public:
  engine::ui::Text* title = nullptr;
  engine::GameObject* cam = nullptr;
  std::string link;

  void Awake() override;
  void Start() override;
  void Update() override;
};
