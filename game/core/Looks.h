#pragma once
// Every look the rules leave out: map and road dressing, unit, projectile and impact art, particles and
// floating texts. Rendered backends install one that builds them; this base (headless) builds none.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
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
  // The meteor and the electric ball of the skills: `core` the body's colour, `glow` its fire.
  virtual void DecorateSkill(engine::GameObject& root, const std::string& name, engine::Color core, engine::Color glow) {
    (void)root, (void)name, (void)core, (void)glow;
  }
  // The trail of a thrown shot and of a skill ball; `root` is the trail's own object.
  virtual void DecorateFlight(engine::GameObject& root, engine::Color color) { (void)root, (void)color; }
  virtual void DecorateSkillTrail(engine::GameObject& root, engine::Color glow) { (void)root, (void)glow; }
  // Starts a pooled effect's particles over where it now stands.
  virtual void ReplayEffect(engine::GameObject& effect) { (void)effect; }
  // The camera's transform, for what turns to face it (none headless).
  virtual engine::Transform* Viewer() const { return nullptr; }
  virtual void ShowMoneyText(engine::GameObject& text, double amount) { (void)text, (void)amount; }
  // Whether projectiles and effects get art at all (false: the battle simulates bodies only).
  virtual bool Shown() const { return false; }
};
