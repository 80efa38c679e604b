#pragma once
// Every look the rules leave out: map and road dressing, unit, projectile and impact art, particles and
// floating texts. Rendered backends install one that builds them; this base (headless) builds none.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
struct ArenaMapData;
struct RoadTemplate;
class MapInformation;
class CharacterSO;
enum class AttackKind;

class Looks {
 public:
  virtual ~Looks() = default;
  virtual void DecorateMap(engine::GameObject& root, const ArenaMapData& map) { (void)root, (void)map; }
  virtual void BuildRoad(engine::GameObject& root, const RoadTemplate& road) { (void)root, (void)road; }
  virtual void RoadSpawned(engine::GameObject& road, MapInformation* map) { (void)road, (void)map; }
  virtual void DecorateUnit(engine::GameObject& unit, engine::GameObject& model, const CharacterSO& definition) {
    (void)unit, (void)model, (void)definition;
  }
  virtual void DecorateProjectile(engine::GameObject& root, AttackKind kind, const std::string& name,
                                  engine::Color color) {
    (void)root, (void)kind, (void)name, (void)color;
  }
  virtual void DecorateHit(engine::GameObject& root, const std::string& name, engine::Color color) {
    (void)root, (void)name, (void)color;
  }
  virtual void ShowMoneyText(engine::GameObject& text, double amount) { (void)text, (void)amount; }
  // Whether projectiles and effects get art at all (false: the battle simulates bodies only).
  virtual bool Shown() const { return false; }
};
