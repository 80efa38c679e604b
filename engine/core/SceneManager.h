#pragma once
// A build list of named scenes, each assembled by code. Loading replaces every object not kept across
// loads at the end of a frame. Asynchronous loads report progress up to 0.9 and wait there while
// activation is held.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldEvent.h"

namespace engine {

class World;

class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool AllowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool v) { allow_ = v; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool allow_ = true;
  bool scheduled_ = false;
};

class SceneManager {
 public:
  // Hooks the manager into a world's frame; called once by whoever owns the world.
  static void Attach(World& world);
  static void Detach();
  static void Register(const std::string& name, std::function<void()> build);
  static void ClearRegistry();
  static bool Has(const std::string& name);
  static const std::vector<std::string>& BuildList();

  static void LoadScene(const std::string& name);  // at the end of this frame
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static void ReloadActive() { LoadScene(active_); }
  static const std::string& ActiveScene() { return active_; }
  // Builds a scene at once (start-up, tests).
  static bool LoadSceneNow(const std::string& name);

  static inline WorldEvent<const std::string&> OnSceneLoaded;

 private:
  static void Tick();
  static void Activate(const std::string& name);
  struct Entry { std::string name; std::function<void()> build; };
  static inline std::vector<Entry> scenes_;
  static inline std::vector<std::string> names_;
  static inline std::string active_;
  static inline std::vector<std::shared_ptr<AsyncOperation>> ops_;
  static inline World* world_ = nullptr;
  struct Driver;
};

}  // namespace engine
