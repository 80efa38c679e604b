/*
 * Keeps the list of a world's registered animators and ticks them with the frame's delta time,
 * letting animators register or unregister from inside a running tick.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world) : world_(&world) {
  system_ = world.AddSystem(FramePhase::Animators, [this] { Tick(); });
}

AnimatorSystem& AnimatorSystem::Attach(World& world) {
  if (auto* s = world.Find<AnimatorSystem>()) return *s;
  return world.Emplace<AnimatorSystem>(world);
}

bool AnimatorSystem::IsAttached(const World& world) { return world.Find<AnimatorSystem>() != nullptr; }

void AnimatorSystem::Register(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  // Erasing here would shift later animators under Tick's index and one would be skipped, so the
  // slot is nulled and Tick sweeps it.
  if (ticking_ > 0) {
    *it = nullptr;
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::Tick() {
  const float dt = Time::Of(*world_).DeltaTime();
  ++ticking_;
  // Animators enabled during this pass start ticking next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Tick(dt);
  // Only the outermost pass compacts the list, since an enclosing Tick still relies on its indices
  // and its saved size n.
  if (--ticking_ == 0 && holes_) {
    std::erase(animators_, nullptr);
    holes_ = false;
  }
}

}  // namespace engine
