#include "app/Run.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace app {

int RunGame(const Options& opt) {
  engine::World world;
  engine::SceneManager::Attach(world);
  engine::SceneManager::Register("Main", [] {});
  engine::SceneManager::LoadSceneNow("Main");
  const float dt = 1.0f / 60.0f;
  int64_t frames = 0;
  while (!world.QuitRequested()) {
    if (opt.frames >= 0 && frames >= opt.frames) break;
    if (opt.seconds >= 0 && engine::Time::Elapsed() >= opt.seconds - 1e-9) break;
    world.Step(dt);
    ++frames;
  }
  world.SendApplicationQuit();
  engine::Log::Info("Ran " + std::to_string(frames) + " frames");
  engine::SceneManager::Detach();
  return 0;
}

int RunProfileCommand(int, char**) {
  std::fprintf(stderr, "profile tool not available\n");
  return 2;
}

}  // namespace app
