#pragma once
// A headless level with a battle: the catalogue with its battle parts, a level table of one chosen
// monster layout, the match manager, pools, physics, the navigation mesh of the board and tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "game/art/UnitAnimatorController.h"
#include "game/board/BoardData.h"
#include "game/board/ChessCreater.h"
#include "game/board/LevelManager.h"
#include "game/board/MatchManager.h"
#include "game/board/MonsterName.h"
#include "game/board/UnitAssembly.h"
#include "game/combat/BattleUnit.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/EvenManager.h"
#include "tests/game/board/BoardScene.h"
#include "tests/game/combat/GameWorld.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingCatalogue.h"
#include "game/core/RecordingLooks.h"

namespace battletest {

struct Placed {
  std::string name;
  int x, y;
};

using boardtest::Data;

inline MonsterName MonsterNamed(const std::string& name) {
  for (size_t i = 0; i < std::size(kMonsterNameNames); ++i)
    if (kMonsterNameNames[i] == name) return static_cast<MonsterName>(i);
  ADD_FAILURE() << "no monster " << name;
  return MonsterName::Monster_M_Lv1;
}

class BattleScene {
 public:
  BattleScene() {
    engine::Paths::SetDataPath(MR_DATA_DIR);
    GameServices::Of(*g.world).Use<RecordingCatalogue>().controller = UnitAnimatorController::Get();
    GameServices::Of(*g.world).Use<RecordingLooks>();  // as in a rendered backend
  }

  // Level `level` (2 or more, so that level 1's reset leaves the heroes alone) with these units.
  MatchManager* Open(const std::vector<Placed>& heroes, const std::vector<Placed>& monsters, int level = 2) {
    engine::World& w = *g.world;
    UserData& d = g.gm->GetUserData();
    d.gameIndex = level;
    d.chessNames.emplace();
    d.chess_XBoard.emplace();
    d.chess_YBoard.emplace();
    for (const Placed& h : heroes) {
      d.chessNames->push_back(h.name);
      d.chess_XBoard->push_back(h.x);
      d.chess_YBoard->push_back(h.y);
    }
    engine::PhysicsWorld::Attach(w);
    engine::TweenManager::Attach(w);
    EXPECT_TRUE(BattleUnit::BuildNavMesh(w, {-10, 0, -14}, {10, 0, 14}, 0));
    BattleUnit::AddGround(w, {-10, 0, -14}, {10, 0, 14}, 0);
    w.CreateObject("EvenManager")->AddComponent<EvenManager>();
    pool = w.CreateObject("ObjectPooler")->AddComponent<ObjectPoolerManager>();
    auto* catalogue = w.CreateObject("ChessCreater")->AddComponent<ChessCreater>();
    catalogue->characterSOs = Data().units;
    UnitAssembly::Install(*catalogue);
    auto* levels = w.CreateObject("LevelManager")->AddComponent<LevelManager>();
    for (int i = 1; i <= level; ++i) levels->levelDatas.push_back(LevelData{std::to_string(i), 0, {}});
    for (const Placed& m : monsters) levels->levelDatas.back().monsters.push_back({MonsterNamed(m.name), m.x, m.y});
    mm = w.CreateObject("MatchManager")->AddComponent<MatchManager>();
    g.Step(2);
    return mm;
  }

  // The fight button's effect.
  void Fight() {
    EvenManager::OnGameStarted(*g.world).Raise();
    g.gm->MatchStarted();
  }

  CharacterStats* At(int x, int y) const {
    engine::GameObject* go = mm->GetChess(x, y);
    return go ? go->GetComponent<CharacterStats>() : nullptr;
  }
  static CharacterAttack* AttackOf(CharacterStats* s) { return s->charController->characterAttack; }

  // Steps until the match ends or `seconds` pass; true when it ended.
  bool RunUntilEnd(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      g.Step();
      if (g.gm->matchEnd) return true;
    }
    return g.gm->matchEnd;
  }

  gametest::GameWorld g;
  MatchManager* mm = nullptr;
  ObjectPoolerManager* pool = nullptr;
};

}  // namespace battletest
