#pragma once
namespace engine {
class World;
class GameObject;
}  // namespace engine

// The ad components of the loading scene, kept across scene loads: consent, the mediation controller,
// the second network and its app-open manager, over the current local ad services; and the canvas the
// ads are drawn on. Built once; a later call does nothing.
class AdStack {
 public:
  static void Build(engine::World& world);
  // The level's side: the reward watcher, the buy buttons listening to it, the banner at level start.
  static void BuildMainScene(engine::World& world, engine::GameObject& canvas);
};
