// The main scene headless: setting up a full board (15 heroes, 15 monsters on a retried generated level)
// and one drag, drop and save.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameLogSink.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/ProfileStore.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/MainScene.h"

namespace {

// The save folder, removed when the benchmark ends.
struct SaveFolder {
  std::filesystem::path path;
  ~SaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& Dir() {
  static const SaveFolder dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("mr_scene_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    engine::Paths::SetDataPath(MR_DATA_DIR);
    engine::Paths::SetPersistentDataPath(d.string());
    GameUtility::SetPersistentDataPath(d.string());
    GameManager::gameStates = GameStates::Simple;  // as the scene tests: no consent or tutorial in the way
    static GameLogSink quiet([](LogLevel, const std::string&) {});
    return SaveFolder{d};
  }();
  return dir.path;
}

// Level 21 (generated) as a retry: the saved 15 monsters come back; 15 heroes fill the hero side.
void WriteFullBoard() {
  Dir();
  UserData d = GameUtility::LoadPlayerData();
  d.gameIndex = 21;
  d.indexOfMonsterData = 21;
  // A returning player: consent given, past the first launch and owning these heroes, so neither the privacy
  // dialog nor a new hero's preview covers the board.
  d.isAgree = true;
  d.firstInGame = false;
  d.purchasedHero = {"Hero_M_Lv3", "Hero_R_Lv2"};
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
  auto world = std::make_unique<engine::World>();
  engine::Preferences::Of(*world).Load();  // what the scenes before kept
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

// The real file system with every fsync taking 20 ms, as on a busy phone disk.
class SlowSyncFs : public FileSystem {
 public:
  int Open(const std::string& p, Mode m, int& fd) override { return real_.Open(p, m, fd); }
  int Read(int fd, uint8_t* b, size_t n, size_t& got) override { return real_.Read(fd, b, n, got); }
  int Write(int fd, const uint8_t* b, size_t n, size_t& w) override { return real_.Write(fd, b, n, w); }
  int Flush(int fd) override { return real_.Flush(fd); }
  int Sync(int fd) override {
    ++syncs;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return real_.Sync(fd);
  }
  int Close(int fd) override { return real_.Close(fd); }
  int Rename(const std::string& a, const std::string& b) override { return real_.Rename(a, b); }
  int Link(const std::string& a, const std::string& b) override { return real_.Link(a, b); }
  int Remove(const std::string& p) override { return real_.Remove(p); }
  bool Exists(const std::string& p) override { return real_.Exists(p); }
  std::atomic<int> syncs = 0;

 private:
  FileSystem& real_ = FileSystem::Posix();
};

SlowSyncFs& Slow() {
  static SlowSyncFs slow;
  return slow;
}

// Opening the level with saves off the frame, as the game does; counts the durable writes it makes.
void BM_LevelSetUpFullBoard(benchmark::State& state) {
  WriteFullBoard();
  GameUtility::SetFileSystem(Slow());
  GameUtility::SetBackgroundSaves(true);
  int writes = 0;
  for (auto _ : state) {
    const int before = Slow().syncs;
    auto world = OpenScene();
    benchmark::DoNotOptimize(MatchManager::Instance(*world)->herosInMatch.size());
    state.PauseTiming();
    GameUtility::WaitForSaves();
    writes += Slow().syncs - before;
    world.reset();
    state.ResumeTiming();
  }
  GameUtility::SetBackgroundSaves(false);
  GameUtility::SetFileSystem(FileSystem::Posix());
  // Each durable write syncs the file and the folder.
  std::printf("level set-up: %.1f durable saves\n", writes / 2.0 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelSetUpFullBoard)->Unit(benchmark::kMillisecond)->Iterations(20);

engine::Vec2 Point(const engine::World& world, int x, int y) {
  engine::Vec3 s = engine::Camera::Main(world)->WorldToScreenPoint(CharacterStats::CellPosition(x, y, 1.0f));
  return {s.x, s.y};
}

// Swaps two heroes back and forth: press, one move, release, then the save; half a second of frames' wall time with
// a 20 ms fsync, saves written off the frame as the game does (`background` 1) or on it (0).
void BM_DragDropSave(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  WriteFullBoard();
  SlowSyncFs& slow = Slow();
  GameUtility::SetFileSystem(slow);
  GameUtility::SetBackgroundSaves(background);
  auto world = OpenScene();
  for (int i = 0; i < 11; ++i) world->Step(1.0f / 60);
  // The run phase done: the master at the goal, the camera cut back to the board.
  if (ZuboMasterManager::Instance(*world) && !ZuboMasterManager::Instance(*world)->isSuccessRun) {
    engine::CameraBrain* brain = engine::Camera::Main(*world)->GetComponent<engine::CameraBrain>();
    if (brain) brain->defaultBlend = {engine::BlendStyle::Cut, 0};
    ZuboMasterManager::Instance(*world)->OnToGoal();
  }
  for (int i = 0; i < 30; ++i) world->Step(1.0f / 60);
  GameUtility::WaitForSaves();
  const int syncsBefore = slow.syncs;
  bool forth = true;
  std::vector<double> frames;
  for (auto _ : state) {
    engine::Input::Of(*world).InjectDrag(forth ? Point(*world, 0, 1) : Point(*world, 1, 1), forth ? Point(*world, 1, 1) : Point(*world, 0, 1), 8);
    for (int i = 0; i < 30; ++i) {  // the drop, the unit's move to its cell and the save
      const auto t0 = std::chrono::steady_clock::now();
      world->Step(1.0f / 60);
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    forth = !forth;
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a player's pause between drops
    state.ResumeTiming();
  }
  GameUtility::WaitForSaves();
  // The saved layout is the board's: a run that saved nothing does not score.
  const UserData saved = GameUtility::LoadPlayerData();
  MatchManager* mm = MatchManager::Instance(*world);
  bool same = saved.chessNames && mm->GetChess(0, 0) && mm->GetChess(1, 0);
  for (size_t k = 0; same && k < saved.chessNames->size(); ++k)
    if (engine::GameObject* go = mm->GetChess((*saved.chess_XBoard)[k], (*saved.chess_YBoard)[k]))
      same = go->GetComponent<CharacterStats>()->charName == (*saved.chessNames)[k];
    else
      same = false;
  GameUtility::SetBackgroundSaves(false);
  GameUtility::SetFileSystem(FileSystem::Posix());
  if (!same || slow.syncs - syncsBefore < static_cast<int>(state.iterations())) {
    state.SkipWithError("a drop was not saved, or the saved layout is not the board's");
    return;
  }
  std::sort(frames.begin(), frames.end());
  const double p99 = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["frame_p99_ms"] = p99;
  std::printf("drop save%s: frame p99 %.2f ms with a 20 ms fsync\n", background ? "" : " (on the frame)", p99);
}
BENCHMARK(BM_DragDropSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

MR_BENCHMARK_MAIN()
