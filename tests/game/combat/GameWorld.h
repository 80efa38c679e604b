#pragma once
// A world with a game manager on a fresh profile in a temporary folder, for game tests.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/GameLogSink.h"

namespace gametest {

class GameWorld {
 public:
  GameWorld() {
    static int n = 0;
    dir = std::filesystem::temp_directory_path() / ("mr_board_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    GameUtility::SetPersistentDataPath(dir.string());
    GameManager::gameStates = GameStates::Simple;
    sink = std::make_unique<GameLogSink>([this](LogLevel, const std::string& line) { log += line + "\n"; });
    world = std::make_unique<engine::World>();
    engine::Preferences::Of(*world).Load();
    engine::Random::Of(*world).InitState(7);
    NewScene();
  }
  ~GameWorld() {
    world.reset();
    sink.reset();
    std::filesystem::remove_all(dir);
  }

  // Drops every object and makes a new game manager that reads the saved profile back.
  void NewScene() {
    world->ClearScene();
    for (auto* root : world->Roots()) world->DestroyImmediate(root);
    engine::GameObject* go = world->CreateObject("GameManager");
    gm = go->AddComponent<GameManager>();
    gm->SetEnabled(false);  // no start-up sequence
    gm->GetUserData().isAgree = true;  // a player who has accepted the privacy terms
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(1.0f / 60);
  }
  void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

  bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }

  std::filesystem::path dir;
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
  std::string log;
  std::unique_ptr<GameLogSink> sink;
};

}  // namespace gametest
