#pragma once
// What one world draws: its enabled renderers, lights, cameras and blob shadows, in the order they were
// enabled. A service of the world, made on first use, so two worlds never draw each other's objects.
#include <vector>

namespace engine {

class World;
class Renderer;
class Light;
class Camera;
class BlobShadow;

struct RenderRegistry {
  std::vector<Renderer*> renderers;
  std::vector<Light*> lights;
  std::vector<Camera*> cameras;
  std::vector<BlobShadow*> blobShadows;

  static RenderRegistry& Of(World& world);
  static const RenderRegistry& Of(const World& world);  // an empty one when the world has none yet
};

}  // namespace engine
