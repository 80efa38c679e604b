#pragma once
// Base of everything the renderer draws. A renderer draws while enabled and its object is active,
// for cameras whose culling mask holds the object's layer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  int sortingOrder = 0;  // among transparent objects at about the same depth, higher draws later
  // Scenery that stays put (ground, board, props): while the camera and all such scenery stand still,
  // their opaque surfaces are drawn once into a cached image and reused. Moving one is fine, only slower.
  bool staticScenery = false;

  void OnEnable() override;
  void OnDisable() override;
  bool Visible() const { return IsActiveAndEnabled(); }

  // World-space bounds, for culling and sorting.
  virtual Bounds WorldBounds() const = 0;

  // The world's enabled renderers.
  static const std::vector<Renderer*>& All(const World& world);
};

}  // namespace engine
