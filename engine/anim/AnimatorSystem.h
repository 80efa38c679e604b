#pragma once
// Ticks every enabled Animator of a world in its Animators phase, in the order they were enabled.
// A service of that world.
#include <cstddef>
#include <vector>

#include "engine/core/SystemHandle.h"

namespace engine {

class Animator;

class AnimatorSystem {
 public:
  // Makes the world's system once; later calls return it.
  static AnimatorSystem& Attach(World& world);
  static bool IsAttached(const World& world);

  explicit AnimatorSystem(World& world);
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;
  size_t Count() const { return animators_.size(); }

 private:
  friend class Animator;
  void Register(Animator* a);
  void Unregister(Animator* a);
  void Tick();

  World* world_;
  std::vector<Animator*> animators_;  // enabled, in the order they were enabled
  int ticking_ = 0;
  bool holes_ = false;
  SystemHandle system_;
};

}  // namespace engine
