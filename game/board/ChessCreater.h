#pragma once
// The unit catalogue: every CharacterSO, the look-ups by name and power, and the building of units.
// Look-ups scan `characterSOs` in order and take the first match; names compare ordinally.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/WorldInstance.h"
#include "game/board/CharacterSO.h"

class ChessCreater : public engine::Component {
 public:
  static inline engine::WorldInstance<ChessCreater> Instance;

  std::vector<CharacterSO> characterSOs;
  // The common unit object; DefaultUnitTemplate() when the scene sets none.
  engine::Template unitTemplate;

  // Units get their attack parts from UnitAssembly once it has set up this catalogue; art and the
  // run-phase build come through the world's catalogue service.
  bool assembleUnits = false;

  void Awake() override;
  void OnDestroy() override;

  const CharacterSO* NameToSO(std::string_view charName) const;
  // 0 (and a log line) for a name the catalogue lacks.
  int GetLevel(std::string_view charName) const;
  int NameToPower(std::string_view name) const;
  std::optional<std::string> PowerToName(CharacterType characterType, CombatType combatType, int power) const;
  std::optional<std::string> GetNameOfNextLevel(std::string_view charName) const;

  // A board unit standing on the cell, or null (logged) for a name the catalogue lacks.
  engine::GameObject* CreateChessByName(const std::string& nameChar, int xBoard, int yBoard);
  // A road unit at a world position: layer 8, not on the board, its body kinematic and its colliders
  // triggers (the run adds its contact relay).
  engine::GameObject* CreateChessByName(const std::string& nameChar, engine::Vec3 pos);

  // For the level generator: the first ordinary (not boss) definition of that side, combat type and power,
  // and the ordinary definition with the greatest power not above `power` (first on ties).
  const CharacterSO* FindByPower(CharacterType characterType, CombatType combatType, int power) const;
  const CharacterSO* StrongestUpTo(CharacterType characterType, CombatType combatType, int power) const;

  static std::optional<std::vector<CharacterSO>> LoadCatalogue(const std::string& path, std::string& error);
  static engine::Template DefaultUnitTemplate();

 private:
  engine::GameObject* Build(const CharacterSO& d, engine::Vec3 pos, bool onBoard, int x, int y);
};
