#pragma once
// Where the game's scenes are built headless: a profile in a temporary folder of its own, the authored
// data, a phone-sized screen and the game's log kept. OpenWorld() makes a fresh world as after closing
// the app. Free of the test framework, so a bench can stand on it too.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameLogSink.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"

namespace scenetest {

class SceneWorld {
 public:
  // `folder` names the temporary profile folder; `seed` starts the random stream of every new world.
  SceneWorld(const std::string& folder, uint64_t seed) : seed_(seed) {
    static int n = 0;
    dir = std::filesystem::temp_directory_path() / (folder + "_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataPath(MR_DATA_DIR);
    engine::Paths::SetPersistentDataPath(dir.string());
    GameUtility::SetPersistentDataPath(dir.string());
    sink = std::make_unique<GameLogSink>([this](LogLevel, const std::string& line) { log += line + "\n"; });
  }
  ~SceneWorld() {
    world.reset();
    sink.reset();
    std::filesystem::remove_all(dir);
  }
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  // Drops the old world, resets input, clocks and the random stream, and makes a new world with input,
  // interface, tweens and animators and a game manager without its start-up sequence. `services` runs
  // on the new world first (what a backend or a test gives it).
  GameManager& OpenWorld(const std::function<void(engine::World&)>& services = {}) {
    world.reset();
    world = std::make_unique<engine::World>();
    engine::Preferences::Of(*world).Load();  // what the worlds before kept
    engine::Random::Of(*world).InitState(seed_);
    engine::Screen::Of(*world).SetSize(screenWidth, screenHeight);
    if (services) services(*world);
    engine::InputSystem::Attach(*world);
    engine::ui::UiSystem::Attach(*world);
    engine::TweenManager::Attach(*world);
    engine::AnimatorSystem::Attach(*world);
    auto* gm = world->CreateObject("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);
    return *gm;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(1.0f / 60);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::World> world;
  int screenWidth = 540, screenHeight = 960;  // of the next world
  std::string log;
  std::unique_ptr<GameLogSink> sink;

 private:
  uint64_t seed_;
};

}  // namespace scenetest
