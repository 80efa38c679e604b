#pragma once
// The strength given to generated monsters stronger than any catalogue kind, per cell, kept for one
// level so that a retry shows them as strong as before. Stored as JSON text:
// {"level": L, "units": [[x, y, health, damage], ...]}.
#include <string>
#include <vector>

struct MonsterBoost {
  int x, y, health, damege;
  bool operator==(const MonsterBoost&) const = default;
};

class BoostStore {
 public:
  static std::string Encode(int levelIndex, const std::vector<MonsterBoost>& boosts);
  // The boosts stored for this level; none when the text is of another level or malformed.
  static std::vector<MonsterBoost> Decode(const std::string& text, int levelIndex);
};
