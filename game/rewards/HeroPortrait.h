#pragma once
// A hero kind shown on the interface (pedestal, wheel reward, dictionary card): its figure in the kind's
// colours with its level, or a black silhouette while the kind is hidden.
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class HeroPortrait : public engine::Component {
 public:
  engine::ui::Image* body = nullptr;
  engine::ui::Image* head = nullptr;
  engine::ui::Image* weapon = nullptr;
  engine::ui::Text* levelTxt = nullptr;
  std::string charName;

  void Start() override;
  void Show(const std::string& name);
  void Hide();
  // Black, fully opaque: a kind not owned yet.
  void SetHidden(bool hidden);

 private:
  bool hidden_ = false;
};
