#pragma once
// Draws a mesh with up to two materials: slot 0 is the surface, slot 1 (if set) draws the same mesh
// again on top (overlays such as a hit flash or a see-through tint).
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat = nullptr)
      : mesh(std::move(m)) { SetSharedMaterial(std::move(mat)); }

  std::shared_ptr<Mesh> mesh;
  // A coarser copy of the mesh, drawn instead while the renderer's bounds span fewer than
  // `lowDetailBelowPixels` pixels of the screen's height (the detail it drops would not show).
  std::shared_ptr<Mesh> lowDetailMesh;
  float lowDetailBelowPixels = 0;
  // Low quality draws the low-detail mesh at any size, and coarser copies where they are given: the
  // low-quality mesh while the renderer spans fewer than `lowQualityBelowPixels` (0: at any size), the
  // far one below `farBelowPixels` (a model in the distance, a few pixels high).
  std::shared_ptr<Mesh> lowQualityMesh;
  float lowQualityBelowPixels = 0;
  std::shared_ptr<Mesh> farMesh;
  float farBelowPixels = 0;

  static constexpr int kSlots = 2;
  // The material as assigned, possibly shared with other renderers.
  const std::shared_ptr<Material>& SharedMaterial(int slot = 0) const { return materials_[Slot(slot)]; }
  void SetSharedMaterial(std::shared_ptr<Material> m, int slot = 0);
  // This renderer's own material: the first call copies the shared one, later calls return that copy.
  Material* GetMaterial(int slot = 0);
  // Assigns a material as this renderer's own (no copy is made; later GetMaterial() edits it in place).
  void SetMaterial(std::shared_ptr<Material> m, int slot = 0);
  bool HasInstance(int slot = 0) const { return instanced_[Slot(slot)]; }

  Bounds WorldBounds() const override;

 private:
  static int Slot(int s) { return s <= 0 ? 0 : 1; }
  std::shared_ptr<Material> materials_[kSlots];
  bool instanced_[kSlots] = {false, false};
};

}  // namespace engine
