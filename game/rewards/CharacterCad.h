#pragma once
// One card of the hero dictionary: an owned kind shows its figure and stats, a kind never owned stays a
// black silhouette with "???", and a kind seen here for the first time wears the new badge.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}  // namespace engine::ui
class HeroPortrait;

class CharacterCad : public engine::Component {
 public:
  HeroPortrait* avatarImg = nullptr;
  engine::ui::Text* healthTxt = nullptr;
  engine::ui::Text* damegeTxt = nullptr;
  engine::GameObject* newImgObj = nullptr;
  // The hero kind's unit name.
  std::string heroList;

  void SetHideInformation();
  void SetInformation(int health, int damege);
  void SetNew(bool isNew);
  bool Hidden() const { return hidden_; }
  bool IsNew() const;

 private:
  bool hidden_ = false;
};
