#pragma once
#include "engine/core/Math.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

// The ad components of the loading scene, kept across scene loads: consent, the mediation controller,
// the second network and its app-open manager, over the current local ad services; and the canvas the
// ads are drawn on, over the world's local ad services. Built once; a later call does nothing.
class AdStack {
 public:
  static void Build(engine::World& world);
  // The level's side: the reward watcher, the buy buttons listening to it, the banner at level start.
  static void BuildMainScene(engine::World& world, engine::GameObject& canvas);
  // A native ad panel of the second network, placeholder first; nothing without the local ad services.
  static void BuildNativePanel(engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 pos);
};
