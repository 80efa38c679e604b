#pragma once
// The real main scene, headless: a world with input, interface, tweens, animators and physics, a game
// manager on a profile in a temporary folder, and helpers to touch board cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ArrayUtility.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SceneArt.h"
#include "game/core/GameServices.h"
#include "game/core/GameLogSink.h"

namespace scenetest {

using Layout = std::map<std::pair<int, int>, std::string>;

class MainSceneHarness {
 public:
  // What the player would hear and feel: sound keys and merge haptics.
  class HarnessFeedback : public Feedback {
   public:
    explicit HarnessFeedback(MainSceneHarness& h) : h_(h) {}
    void PlaySound(std::string_view key, float) override { h_.sounds.emplace_back(key); }
    void PlayHaptic(Haptic kind) override {
      h_.haptics += kind == Haptic::Merge;
      h_.felt.push_back(kind);
    }

   private:
    MainSceneHarness& h_;
  };

  MainSceneHarness() {
    static int n = 0;
    dir = std::filesystem::temp_directory_path() / ("mr_scene_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataPath(MR_DATA_DIR);
    engine::Paths::SetPersistentDataPath(dir.string());
    GameUtility::SetPersistentDataPath(dir.string());
    engine::Preferences::Load();
    engine::Screen::SetSize(540, 960);
    engine::ui::Canvas::SetScreenSize(540, 960);
    GameManager::gameStates = GameStates::Simple;
    sink = std::make_unique<GameLogSink>([this](LogLevel, const std::string& line) { log += line + "\n"; });
  }
  ~MainSceneHarness() {
    world.reset();
    sink.reset();
    std::filesystem::remove_all(dir);
  }

  // Saves a profile at `level` with these heroes, of a returning player (consent given, past the tutorial).
  void WriteProfile(int level, const std::vector<std::tuple<std::string, int, int>>& heroes) {
    UserData d = GameUtility::LoadPlayerData();
    d.gameIndex = level;
    d.isAgree = true;
    d.firstInGame = false;
    d.chessNames.emplace();
    d.chess_XBoard.emplace();
    d.chess_YBoard.emplace();
    for (const auto& [name, x, y] : heroes) {
      // Heroes on a saved board have stood there before, so they are owned (no new-hero preview).
      if (!ArrayUtility::IsContain(d.purchasedHero, name)) d.purchasedHero->push_back(name);
      d.chessNames->push_back(name);
      d.chess_XBoard->push_back(x);
      d.chess_YBoard->push_back(y);
    }
    ASSERT_TRUE(GameUtility::SavePlayerData(d));
  }

  // A new world (as after closing the app) with the main scene built from the saved profile;
  // `beforeFirstFrame` runs once the scene is built, before anything has started.
  void Open(const std::function<void()>& beforeFirstFrame = {}) {
    world.reset();
    engine::Input::Reset();
    engine::Time::Reset();
    engine::Random::InitState(7);
    world = std::make_unique<engine::World>();
    if (drawn) world->Emplace<SceneArt::AsIfDrawn>();
    if (onWorld) onWorld(*world);
    engine::InputSystem::Attach(*world);
    engine::ui::UiSystem::Attach(*world);
    engine::TweenManager::Attach(*world);
    engine::AnimatorSystem::Attach(*world);
    world->CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    BuildMainScene(*world);
    GameServices::Of(*world).Use<HarnessFeedback>(*this);
    if (beforeFirstFrame) beforeFirstFrame();
    Step(10);
    if (skipRun) SkipRun();
  }

  // Board tests start where the board phase does: the master at the goal and the camera back on the board.
  void SkipRun() {
    if (!ZuboMasterManager::Instance || ZuboMasterManager::Instance->isSuccessRun) return;
    // After the router's first steps (a lost level's offer comes 0.3 s in), as a run would be; the camera
    // cuts back to the board instead of its two-second blend.
    Step(11);
    engine::CameraBrain* brain = engine::Camera::Main() ? engine::Camera::Main()->GetComponent<engine::CameraBrain>() : nullptr;
    const engine::CameraBlendDefinition blend = brain ? brain->defaultBlend : engine::CameraBlendDefinition{};
    if (brain) brain->defaultBlend = {engine::BlendStyle::Cut, 0};
    ZuboMasterManager::Instance->OnToGoal();
    Step();
    if (brain) brain->defaultBlend = blend;
  }

  // Build the looks as a rendered backend would (none are built headless).
  bool drawn = false;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(1.0f / 60);
  }

  MatchManager& Board() const { return *MatchManager::Instance; }

  // Screen point over the body of a unit standing on the cell.
  engine::Vec2 CellPoint(int x, int y) const {
    engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(CharacterStats::CellPosition(x, y, 1.0f));
    return {s.x, s.y};
  }

  void Drag(int fromX, int fromY, int toX, int toY) {
    engine::Input::InjectDrag(CellPoint(fromX, fromY), CellPoint(toX, toY), 8);
    Step(12);
  }

  Layout Heroes() const {
    Layout out;
    for (int x = 0; x < MatchManager::kColumns; ++x)
      for (int y = 0; y < MatchManager::kHeroRows; ++y)
        if (engine::GameObject* go = Board().GetChess(x, y)) out[{x, y}] = go->GetComponent<CharacterStats>()->charName;
    return out;
  }
  Layout AllUnits() const {
    Layout out;
    for (int x = 0; x < MatchManager::kColumns; ++x)
      for (int y = 0; y < MatchManager::kRows; ++y)
        if (engine::GameObject* go = Board().GetChess(x, y)) out[{x, y}] = go->GetComponent<CharacterStats>()->charName;
    return out;
  }
  static Layout Saved() {
    UserData d = GameUtility::LoadPlayerData();
    Layout out;
    if (!d.chessNames) return out;
    for (size_t k = 0; k < d.chessNames->size(); ++k)
      out[{(*d.chess_XBoard)[k], (*d.chess_YBoard)[k]}] = (*d.chessNames)[k];
    return out;
  }

  bool skipRun = true;
  // Runs on each new world before the scene is built (its services, such as the mixer).
  std::function<void(engine::World&)> onWorld;
  std::filesystem::path dir;
  std::unique_ptr<engine::World> world;
  std::string log;
  std::unique_ptr<GameLogSink> sink;
  int haptics = 0;
  std::vector<Haptic> felt;  // every haptic, in order
  std::vector<std::string> sounds;
};

}  // namespace scenetest
