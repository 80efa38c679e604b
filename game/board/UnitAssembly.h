#pragma once
// Gives the catalogue's units their battle parts: the unit template with body, agent and the attack
// cycle; the attack object, range, rate, templates and fire point of each definition; the model's
// ModelInfor and attack-event listener. Install it on the catalogue before units are made.
#include <functional>
#include <memory>

#include "engine/core/Template.h"

namespace engine {
class AnimatorController;
}
class ChessCreater;
class CharacterSO;

class UnitAssembly {
 public:
  // The catalogue's unit object (ChessCreater::DefaultUnitTemplate) with the battle parts.
  static engine::Template BattleUnitTemplate();
  // Sets the catalogue's unit template, fills the projectile and hit templates its definitions lack,
  // and becomes the catalogue's assembly step.
  static void Install(ChessCreater& catalogue);
  static void BindTemplates(CharacterSO& d);
  static void Assemble(engine::GameObject& unit, engine::GameObject& model, const CharacterSO& d);

  // For models that come without an animator (no art layer): the controller a new Animator gets.
};
