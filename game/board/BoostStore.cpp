/*
 * Converts monster boosts to JSON text and back; the level number written with them decides
 * whether Decode accepts the text.
 */
#include "game/board/BoostStore.h"

#include <nlohmann/json.hpp>

std::string BoostStore::Encode(int levelIndex, const std::vector<MonsterBoost>& boosts) {
  nlohmann::json units = nlohmann::json::array();
  // The order x, y, health, damage is the format itself: Decode reads the values by position.
  for (const MonsterBoost& b : boosts) units.push_back({b.x, b.y, b.health, b.damege});
  return nlohmann::json{{"level", levelIndex}, {"units", units}}.dump();
}

std::vector<MonsterBoost> BoostStore::Decode(const std::string& text, int levelIndex) {
  std::vector<MonsterBoost> out;
  // With exceptions off, bad or empty text yields a discarded value, which fails the is_object
  // test below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("level") || !j["level"].is_number_integer() ||
      j["level"].get<int>() != levelIndex || !j.contains("units") || !j["units"].is_array())
    return out;
  for (const auto& u : j["units"]) {
    // A malformed entry is dropped alone; the well-formed ones around it are still returned.
    if (!u.is_array() || u.size() != 4) continue;
    bool ints = true;
    for (const auto& v : u) ints = ints && v.is_number_integer();
    if (ints) out.push_back({u[0].get<int>(), u[1].get<int>(), u[2].get<int>(), u[3].get<int>()});
  }
  return out;
}
