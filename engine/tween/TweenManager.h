#pragma once
// Runs every tween once a frame in the world's FramePhase::Tweens, with its Time::DeltaTime() (or the
// unscaled delta for unscaled tweens).
namespace engine {

class World;

class TweenManager {
 public:
  // Idempotent. When the world is destroyed every tween is dropped without callbacks.
  static void Attach(World& world);
  // One tick by hand (benchmarks, tools): scaled and unscaled seconds.
  static void Update(World& world, float deltaTime, float unscaledDeltaTime);
  // Drops every tween of the world at once, calling nothing.
  static void Reset(World& world);
};

}  // namespace engine
