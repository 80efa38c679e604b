#pragma once
// Something on the road that reacts when a run-phase unit leaves it.
namespace engine {
class GameObject;
}

class ITriggerExit {
 public:
  virtual ~ITriggerExit() = default;
  virtual void OnExit(engine::GameObject& toucher) = 0;
};
