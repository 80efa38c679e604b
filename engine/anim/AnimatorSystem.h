#pragma once
// Ticks every enabled Animator of a world in its Animators phase, in the order they were enabled.
namespace engine {

class World;
class Animator;

class AnimatorSystem {
 public:
  // Adds the system to the world once; later calls do nothing.
  static void Attach(World& world);
  static bool IsAttached(const World& world);

 private:
  friend class Animator;
  static void Register(Animator* a);
  static void Unregister(Animator* a);
  static void TickWorld(World& world);
};

}  // namespace engine
