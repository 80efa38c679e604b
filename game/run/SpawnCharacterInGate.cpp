/*
 * Creates a catalogue unit at its own place, refits it for the road and registers it with the
 * gate, which later passes it to the master. Without a catalogue, a gate or a known unit it leaves
 * the cage as it was.
 */
#include "game/run/SpawnCharacterInGate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Billboard.h"
#include "game/board/ChessCreater.h"
#include "game/combat/CharacterStats.h"
#include "game/run/RunUnitBody.h"
#include "game/run/ZuboGate.h"
#include "game/run/ZuboMasterCollect.h"

void SpawnCharacterInGate::Start() {
  if (!zuboGate) zuboGate = GetComponentInParent<ZuboGate>();
  ChessCreater* catalogue = ChessCreater::Instance(world());
  if (!catalogue || !zuboGate) return;
  spawned = catalogue->CreateChessByName(heroList, transform().Position());
  if (!spawned) return;
  spawned->AddComponent<ZuboMasterCollect>();
  spawned->transform().SetLocalScale(engine::Vec3::One() * kRunScale);
  if (auto* body = spawned->GetComponent<engine::CapsuleCollider>()) {
    // The board radius is stored before the next line overwrites it, for ToBoard to give back
    // later.
    spawned->AddComponent<RunUnitBody>()->boardRadius = body->Radius();
    // The radius is local and grows with the scale: 0.6 / 1.5 = 0.4 here makes 0.6 in the world.
    body->SetRadius(kRunRadius / kRunScale);
  }
  // On the road the pets run close to the camera: a board-sized level badge would hide them.
  for (auto* badge : spawned->GetComponentsInChildren<engine::Billboard>(true))
    if (badge->gameObject().Name() == "LevelBadge") badge->size = badge->size * 0.45f;
  zuboGate->monsters.emplace_back(spawned);
  spawned->transform().LookAt(spawned->transform().Position() + transform().Forward());
  auto* stats = spawned->GetComponent<CharacterStats>();
  // A unit without stats counts as melee.
  zuboGate->SetMatGate(stats && stats->combatType == CombatType::Range ? GateMat::Range : GateMat::Melee);
}
