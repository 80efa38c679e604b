/*
 * Keeps named scene builders and swaps the world's scene by clearing it and running one of them.
 * Each load ends in Activate: at once for LoadSceneNow, otherwise from an end-of-frame call, so
 * that no object disappears while the frame still runs its code. Asynchronous loads first wait in
 * ops_, which Tick advances once a frame in the input phase.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#if defined(__linux__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {
  system_ = world.AddSystem(FramePhase::Input, [this] { Tick(); }, -100);
}

SceneManager::~SceneManager() { system_.Reset(); }

SceneManager& SceneManager::Of(World& world) {
  if (SceneManager* m = world.Find<SceneManager>()) return *m;
  return world.Emplace<SceneManager>(world);
}

void SceneManager::Register(const std::string& name, std::function<void()> build) {
  for (auto& e : scenes_)
    if (e.name == name) { e.build = std::move(build); return; }
  scenes_.push_back({name, std::move(build)});
  names_.push_back(name);
}

void SceneManager::ClearRegistry() {
  scenes_.clear();
  names_.clear();
  active_.clear();
  ops_.clear();
}

bool SceneManager::Has(const std::string& name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const Entry& e) { return e.name == name; });
}

void SceneManager::Activate(const std::string& name) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Entry& e) { return e.name == name; });
  // The registry may have changed since the load was queued, so the name is looked up again and an
  // unknown one leaves the current scene alone.
  if (it == scenes_.end()) return;
  auto build = it->build;  // the builder may register more scenes
  world_.ClearScene();
  active_ = name;
  build();
  OnSceneLoaded(world_).Raise(name);
#ifdef __GLIBC__
  // The old scene and the new one's building leave holes in the heap that the allocator keeps: hand
  // their pages back (a few ms, once a scene).
  malloc_trim(0);
#endif
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return false;
  }
  Activate(name);
  return true;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return;
  }
  world_.AtEndOfFrame([this, name] { Activate(name); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  if (!Has(name)) {
    Log::Error("Scene '" + name + "' is not in the build list");
    op->done_ = true;
    return op;
  }
  ops_.push_back(op);
  return op;
}

void SceneManager::Tick() {
  for (auto& op : ops_) {
    if (op->done_ || op->scheduled_) continue;
    // Progress grows by 0.3 a frame, so the third tick reaches 0.9 and, if activation is allowed,
    // the scene is built at the end of that frame. A held load stays at 0.9 and is tested again
    // each tick.
    op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    if (op->progress_ >= 0.9f && op->allow_) {
      op->scheduled_ = true;
      // The queued call does not keep the operation alive: if ClearRegistry drops it and no caller
      // holds it, nothing loads.
      std::weak_ptr<AsyncOperation> weak = op;
      world_.AtEndOfFrame([this, weak] {
        auto o = weak.lock();
        if (!o) return;
        Activate(o->scene_);
        o->progress_ = 1.0f;
        o->done_ = true;
      });
    }
  }
  std::erase_if(ops_, [](const std::shared_ptr<AsyncOperation>& o) { return o->done_; });
}

}  // namespace engine
