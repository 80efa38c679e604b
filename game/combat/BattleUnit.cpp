/*
 * Assembles the battle parts of a unit and the floor it fights on. AddParts creates the physics
 * body, the agent and the behaviour components, then links them through the CharController hub,
 * which the siblings use to find each other. BuildNavMesh and AddGround lay the same box twice,
 * once for navigation and once for collisions.
 */
#include "game/combat/BattleUnit.h"

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAI.h"
#include "game/combat/CharacterAnimation.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterMovement.h"
#include "game/combat/CharacterStats.h"

void BattleUnit::AddParts(engine::GameObject& root) {
  auto* rb = root.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so physics forces do not move the unit against its agent.
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.7f);
  capsule->SetHeight(2.6f);
  // Half of the height 2.6, which puts the capsule's bottom at the root's origin and its top at
  // 2.6.
  capsule->SetCenter({0, 1.3f, 0});
  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  agent->SetSpeed(kAgentSpeed);
  agent->SetAcceleration(kAgentAcceleration);
  agent->SetAngularSpeed(kAgentAngularSpeed);
  agent->SetRadius(kAgentRadius);
  agent->SetBaseOffset(kAgentBaseOffset);
  // Stays off until CharacterMovement::EnableAgent turns it on for units in the grid.
  agent->SetEnabled(false);

  auto* hub = root.AddComponent<CharController>();
  auto* attack = root.AddComponent<CharacterAttack>();
  auto* movement = root.AddComponent<CharacterMovement>();
  auto* animation = root.AddComponent<CharacterAnimation>();
  auto* ai = root.AddComponent<CharacterAI>();
  // Null when the root carries no CharacterStats; the battle code then treats the unit as unable
  // to fight.
  hub->characterStats = root.GetComponent<CharacterStats>();
  hub->characterAttack = attack;
  hub->characterMovement = movement;
  hub->characterAnimation = animation;
  hub->characterAI = ai;
  if (hub->characterStats) hub->characterStats->charController = hub;
  attack->charController = hub;
  movement->charController = hub;
  movement->agent = agent;
  animation->charController = hub;
  ai->charController = hub;
}

bool BattleUnit::BuildNavMesh(engine::World& world, engine::Vec3 min, engine::Vec3 max, float height) {
  engine::NavMeshGeometry geometry;
  const engine::Vec3 size{max.x - min.x, 1.0f, max.z - min.z};
  // The box is 1 thick, so its centre lies 0.5 below the wanted top: height 2 gives a centre at
  // 1.5 and a top at 2.
  const engine::Vec3 center{(min.x + max.x) * 0.5f, height - 0.5f, (min.z + max.z) * 0.5f};
  geometry.AddBox(engine::Mat4::Identity(), center, size);
  engine::NavMeshBuildSettings settings;
  settings.agentRadius = 0.3f;
  settings.cellSize = 0.25f;
  return engine::NavMesh::Attach(world).Build(geometry, settings);
}

engine::GameObject* BattleUnit::AddGround(engine::World& world, engine::Vec3 min, engine::Vec3 max, float height) {
  engine::GameObject* go = world.CreateObject("BattleGround");
  // Must stay the same box as in BuildNavMesh, or the collision floor and the walkable floor drift
  // apart.
  go->transform().SetPosition({(min.x + max.x) * 0.5f, height - 0.5f, (min.z + max.z) * 0.5f});
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({max.x - min.x, 1.0f, max.z - min.z});
  return go;
}
