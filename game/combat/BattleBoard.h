#pragma once
// The match as its units see it. The match manager of the board derives from this, so units and
// attacks reach the lists and the end-of-match checks without depending on the board code.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WorldInstance.h"

namespace engine {
class Transform;
}
class CharacterStats;

class BattleBoard {
 public:
  virtual ~BattleBoard() = default;

  // The board of the running scene, or null.
  static inline engine::WorldInstance<BattleBoard> Current;
  // Raised when a battle ends (read as MatchManager::OnMatchEnd(world())).
  static inline engine::WorldEvent<> OnMatchEnd;

  // Units on the board, living and dead, in registration order.
  std::vector<CharacterStats*> herosInMatch;
  std::vector<CharacterStats*> monstersInMatch;

  virtual bool IsMonsterAllDie() = 0;
  virtual bool IsHeroAllDie() = 0;
  // The kind two equal units merge into (asks the unit catalogue).
  virtual std::optional<std::string> NextLevelOf(const std::string& charName) const = 0;
  // Where effects of the battle are parented.
  virtual engine::Transform* EffectsParent() = 0;

  void Register(CharacterStats& unit);
  void Unregister(CharacterStats& unit);
};
