#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct Registry {
  std::vector<Animator*> animators;  // enabled, in the order they were enabled
  int ticking = 0;
  bool holes = false;
  std::unordered_map<const World*, int> attached;
};

// Never freed: worlds and animators may outlive static destruction order.
Registry& Reg() {
  static Registry* r = new Registry;
  return *r;
}

// Lives inside the world's system callback, so the world forgets it was attached when it goes.
struct AttachGuard {
  const World* world;
  ~AttachGuard() { Reg().attached.erase(world); }
};

}  // namespace

void AnimatorSystem::Attach(World& world) {
  Registry& r = Reg();
  if (r.attached.count(&world)) return;
  std::shared_ptr<AttachGuard> guard(new AttachGuard{&world});
  World* w = &world;
  int id = world.AddSystem(FramePhase::Animators, [guard, w] { TickWorld(*w); });
  r.attached[&world] = id;
}

bool AnimatorSystem::IsAttached(const World& world) { return Reg().attached.count(&world) > 0; }

void AnimatorSystem::Register(Animator* a) {
  auto& list = Reg().animators;
  if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
  Registry& r = Reg();
  auto it = std::find(r.animators.begin(), r.animators.end(), a);
  if (it == r.animators.end()) return;
  if (r.ticking > 0) {
    *it = nullptr;
    r.holes = true;
  } else {
    r.animators.erase(it);
  }
}

void AnimatorSystem::TickWorld(World& world) {
  Registry& r = Reg();
  const float dt = Time::DeltaTime();
  ++r.ticking;
  // Animators enabled during this pass start ticking next frame.
  const size_t n = r.animators.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = r.animators[i];
    if (a && &a->gameObject().world() == &world) a->Tick(dt);
  }
  if (--r.ticking == 0 && r.holes) {
    std::erase(r.animators, nullptr);
    r.holes = false;
  }
}

}  // namespace engine
