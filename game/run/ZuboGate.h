#pragma once
// A cage on the road: its counter falls with every ball that hits it; once at 0 and once the master has
// run past it, the caged units join the master as pets.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class SplineProjector;
}

enum class GateMat { Plain, Melee, Range };

class ZuboGate : public engine::Component {
 public:
  int amount = 5;
  std::vector<engine::Ref<engine::GameObject>> monsters;
  engine::SplineProjector* splineProjector = nullptr;
  bool isActive = false;
  engine::GameObject* target = nullptr;
  GateMat mat = GateMat::Plain;
  bool amountShown = true;

  // For the views: the counter's value, its visibility, the cage's paint, the release.
  engine::Event<int> onAmountChanged;
  engine::Event<bool> onShowAmount;
  engine::Event<GateMat> onMat;
  engine::Event<> onReleased;

  int Amount() const { return amount; }
  void SetAmount(int v);
  void TakeDamege();
  const std::vector<engine::Ref<engine::GameObject>>& GetTransforms() const { return monsters; }
  void ShowAmountTxt(bool isShow);
  void SetMatGate(GateMat m);

  void Start() override;
  void FixedUpdate() override;
};
