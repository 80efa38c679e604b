#pragma once
// The battle side of the unit object: a kinematic body with a capsule on the unit's layer, a
// navigation agent (disabled until the battle starts) and the attack, movement, animation and AI
// components around the CharController hub.
#include "engine/core/GameObject.h"

namespace engine {
class NavMeshAgent;
}

class BattleUnit {
 public:
  static constexpr float kAgentSpeed = 4.5f;
  static constexpr float kAgentAcceleration = 30.0f;
  static constexpr float kAgentAngularSpeed = 720.0f;
  static constexpr float kAgentRadius = 0.6f;
  // Board units stand 1.5 above the board (their cell height), in battle too.
  static constexpr float kAgentBaseOffset = 1.5f;

  // Adds the parts to a unit root that already carries CharacterStats.
  static void AddParts(engine::GameObject& root);
  // Builds the arena's walkable floor as the navigation mesh: the box from min to max, top at `height`.
  static bool BuildNavMesh(engine::World& world, engine::Vec3 min, engine::Vec3 max, float height);
  // A static box under the same floor (layer 0) for the meteor to strike.
  static engine::GameObject* AddGround(engine::World& world, engine::Vec3 min, engine::Vec3 max, float height);
};
