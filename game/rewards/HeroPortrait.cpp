#include "game/rewards/HeroPortrait.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/ChessCreater.h"

// A portrait given its kind in the scene shows it from the start.
void HeroPortrait::Start() {
  if (!charName.empty() && !hidden_) Show(charName);
}

void HeroPortrait::Show(const std::string& name) {
  charName = name;
  hidden_ = false;
  gameObject().SetActive(true);
  const CharacterSO* so = ChessCreater::Instance ? ChessCreater::Instance->NameToSO(name) : nullptr;
  engine::Color main = engine::Color::Hex(0x2E86FF), second = engine::Color::Hex(0xFFD34D);
  if (so && !so->palette.empty()) main = so->palette[0];
  if (so && so->palette.size() > 1) second = so->palette[1];
  const bool ranged = so && so->combatType == CombatType::Range;
  if (body) body->color = main;
  if (head) head->color = engine::Color::Hex(0xF2C7A0);
  if (weapon) {
    weapon->SetShape(ranged ? engine::ui::SpriteShape::Arrow : engine::ui::SpriteShape::Star);
    weapon->color = second;
  }
  if (levelTxt) levelTxt->SetText(so ? "Lv " + std::to_string(so->level) : "");
}

void HeroPortrait::Hide() { gameObject().SetActive(false); }

void HeroPortrait::SetHidden(bool hidden) {
  hidden_ = hidden;
  if (!hidden) return;
  for (engine::ui::Image* i : {body, head, weapon})
    if (i) i->color = engine::Color(0, 0, 0, 1);
  if (levelTxt) levelTxt->SetText("?");
}
