#pragma once
// Something on the road that reacts when a run-phase unit (the master or a pet) touches it.
namespace engine {
class GameObject;
}

class ITriggerEnter {
 public:
  virtual ~ITriggerEnter() = default;
  virtual void OnTrigger(engine::GameObject& toucher) = 0;
};
