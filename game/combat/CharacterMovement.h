#pragma once
// Walks the unit on the navigation mesh. The agent is disabled until the battle starts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class NavMeshAgent;
}
class CharController;

class CharacterMovement : public engine::Component {
 public:
  CharController* charController = nullptr;
  engine::NavMeshAgent* agent = nullptr;

  void MoveToPosition(engine::Vec3 target);
  void MoveIsStopped(bool isStop);
  void SetRadius(float value);
  engine::NavMeshAgent* GetAgent() const { return agent; }
  // Listener of OnGameStarted: board units get their agent.
  void EnableAgent();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription started_;
};
