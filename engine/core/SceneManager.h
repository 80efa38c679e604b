#pragma once
// A build list of named scenes, each assembled by code. Loading replaces every object not kept across
// loads at the end of a frame. Asynchronous loads report progress up to 0.9 and wait there while
// activation is held.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SystemHandle.h"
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

// One per world: its build list, the scene it shows and the loads under way. SceneManager::Of(world).
class SceneManager {
 public:
  // Hooks the manager into the world's frame (its input phase), for as long as it lives.
  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  // The world's manager, made on first use.
  static SceneManager& Of(World& world);

  void Register(const std::string& name, std::function<void()> build);
  void ClearRegistry();
  bool Has(const std::string& name) const;
  const std::vector<std::string>& BuildList() const { return names_; }

  void LoadScene(const std::string& name);  // at the end of this frame
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  void ReloadActive() { LoadScene(active_); }
  const std::string& ActiveScene() const { return active_; }
  // Builds a scene at once (start-up, tests).
  bool LoadSceneNow(const std::string& name);

  static inline WorldEvent<const std::string&> OnSceneLoaded;

 private:
  void Tick();
  void Activate(const std::string& name);
  struct Entry { std::string name; std::function<void()> build; };
  World& world_;
  std::vector<Entry> scenes_;
  std::vector<std::string> names_;
  std::string active_;
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
  SystemHandle system_;
};

}  // namespace engine
