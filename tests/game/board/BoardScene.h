/*
 * Holds the setup shared by board tests. Data reads the board files, and Open turns them into a
 * catalogue, a level table and a match manager, then steps three frames. A test fills the profile
 * and the draws first, because Open works from them.
 */
#pragma once
// The authored board data and a level scene built from it (catalogue, level table, match manager).
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "game/board/BoardData.h"
#include "game/board/ChessCreater.h"
#include "game/board/LevelManager.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "tests/game/combat/GameWorld.h"

namespace boardtest {

// The files are read once per test program. A failed load is recorded as a test failure and yields
// empty data, so callers still get a valid reference.
inline const BoardData& Data() {
  static const BoardData data = [] {
    std::string error;
    auto d = BoardData::Load(MR_DATA_DIR, error);
    if (!d) ADD_FAILURE() << error;
    return d ? std::move(*d) : BoardData{};
  }();
  return data;
}

class BoardScene {
 public:
  BoardScene() { engine::Paths::SetDataPath(MR_DATA_DIR); }

  // Builds the level scene for the profile as it stands; `authored` levels of the table are kept.
  MatchManager* Open(size_t authored = SIZE_MAX) {
    engine::World& w = *g.world;
    w.CreateObject("ChessCreater")->AddComponent<ChessCreater>()->characterSOs = Data().units;
    auto* levels = w.CreateObject("LevelManager")->AddComponent<LevelManager>();
    levels->levelDatas = Data().levels;
    if (levels->levelDatas.size() > authored) levels->levelDatas.resize(authored);
    engine::GameObject* go = w.CreateObject("MatchManager");
    // The object stays inactive until randomRange is replaced, so the manager does not become
    // active with its own random source.
    go->SetActive(false);
    mm = go->AddComponent<MatchManager>();
    mm->randomRange = [this](int lo, int hi) {
      if (draws.empty()) return lo;
      int v = draws.front();
      draws.pop_front();
      // A prepared draw must lie in the range asked for: lo is allowed, hi is not.
      EXPECT_GE(v, lo);
      EXPECT_LT(v, hi);
      return v;
    };
    go->SetActive(true);
    g.Step(3);
    return mm;
  }
  void Reopen(size_t authored = SIZE_MAX) {
    g.NewScene();
    Open(authored);
  }

  // The three lists run in parallel, one index per hero. emplace makes them present but empty
  // first, so an empty argument means a board without heroes.
  void SetHeroes(const std::vector<BoardEntry>& heroes) {
    UserData& d = g.gm->GetUserData();
    d.chessNames.emplace();
    d.chess_XBoard.emplace();
    d.chess_YBoard.emplace();
    for (const BoardEntry& e : heroes) {
      d.chessNames->push_back(e.name);
      d.chess_XBoard->push_back(e.x);
      d.chess_YBoard->push_back(e.y);
    }
  }

  std::vector<CharacterStats*> Monsters() const { return mm->monstersInMatch; }
  CharacterStats* At(int x, int y) const {
    engine::GameObject* go = mm->GetChess(x, y);
    return go ? go->GetComponent<CharacterStats>() : nullptr;
  }
  // Usable after Open, and only with a name the catalogue knows, since the result is dereferenced
  // unchecked.
  const CharacterSO& Def(const std::string& name) const { return *ChessCreater::Instance(*g.world)->NameToSO(name); }

  gametest::GameWorld g;
  MatchManager* mm = nullptr;
  std::deque<int> draws;  // what randomRange returns, in order; the lower bound once empty
};

}  // namespace boardtest
