#pragma once
// What the reward panels ask of the board and the profile: place units by the board's rules, count empty
// hero cells, and write what was just paid to the profile file at once.
#include <string>

namespace engine {
class World;
}

class RewardBoard {
 public:
  static constexpr const char* kBoardFull = "Make room on the board for the hero";

  // Places up to `num` units of that name on empty hero cells; returns how many stood up.
  static int Place(engine::World& world, const std::string& name, int num);
  static int EmptyHeroCells(const engine::World& world);
  // Saves the hero layout and the profile now.
  static void Save(const engine::World& world);
};
