// The main scene headless: setting up a full board (15 heroes, 15 monsters on a retried generated level)
// and one drag, drop and save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/scenes/MainScene.h"
#include "game/core/GameLogSink.h"

namespace {

const std::filesystem::path& Dir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("mr_scene_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    engine::Paths::SetDataPath(MR_DATA_DIR);
    engine::Paths::SetPersistentDataPath(d.string());
    GameUtility::SetPersistentDataPath(d.string());
    engine::Preferences::Load();
    engine::Screen::SetSize(540, 960);
    engine::ui::Canvas::SetScreenSize(540, 960);
    static GameLogSink quiet([](LogLevel, const std::string&) {});
    return d;
  }();
  return dir;
}

// Level 21 (generated) as a retry: the saved 15 monsters come back; 15 heroes fill the hero side.
void WriteFullBoard() {
  Dir();
  UserData d = GameUtility::LoadPlayerData();
  d.gameIndex = 21;
  d.indexOfMonsterData = 21;
  d.chessNames.emplace();
  d.chess_XBoard.emplace();
  d.chess_YBoard.emplace();
  d.monsterNames.emplace();
  d.monster_XBoard.emplace();
  d.monster_YBoard.emplace();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      d.chessNames->push_back((x + y) % 2 ? "Hero_M_Lv3" : "Hero_R_Lv2");
      d.chess_XBoard->push_back(x);
      d.chess_YBoard->push_back(y);
      d.monsterNames->push_back(y == 0 ? "Monster_M_Lv3" : "Monster_R_Lv3");
      d.monster_XBoard->push_back(x);
      d.monster_YBoard->push_back(y + 4);
    }
  GameUtility::SavePlayerData(d);
}

std::unique_ptr<engine::World> OpenScene() {
  engine::Input::Reset();
  auto world = std::make_unique<engine::World>();
  engine::InputSystem::Attach(*world);
  engine::ui::UiSystem::Attach(*world);
  engine::TweenManager::Attach(*world);
  engine::AnimatorSystem::Attach(*world);
  world->CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
  BuildMainScene(*world);
  world->Step(1.0f / 60);  // level set-up: heroes and monsters
  world->Step(1.0f / 60);  // the map after its yield
  return world;
}

void BM_LevelSetUpFullBoard(benchmark::State& state) {
  WriteFullBoard();
  for (auto _ : state) {
    auto world = OpenScene();
    benchmark::DoNotOptimize(MatchManager::Instance->herosInMatch.size());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelSetUpFullBoard)->Unit(benchmark::kMillisecond);

engine::Vec2 Point(int x, int y) {
  engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(CharacterStats::CellPosition(x, y, 1.0f));
  return {s.x, s.y};
}

// Swaps two heroes back and forth: press, one move, release, then the save.
void BM_DragDropSave(benchmark::State& state) {
  WriteFullBoard();
  auto world = OpenScene();
  for (int i = 0; i < 30; ++i) world->Step(1.0f / 60);
  bool forth = true;
  for (auto _ : state) {
    engine::Input::InjectDrag(forth ? Point(0, 0) : Point(1, 0), forth ? Point(1, 0) : Point(0, 0), 1);
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60);
    forth = !forth;
  }
  if (MatchManager::Instance->GetChess(0, 0) == nullptr) state.SkipWithError("the board lost a unit");
}
BENCHMARK(BM_DragDropSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
