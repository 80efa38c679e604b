/*
 * Sizes a flat rectangle from the object's box collider at start and gives it to the renderer;
 * without a collider or a renderer no mesh is made.
 */
#include "game/board/MeshPlan.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void MeshPlan::Start() {
  boxCollider = GetComponent<engine::BoxCollider>();
  if (!boxCollider) return;
  const engine::Vec3 half = boxCollider->Size() * 0.5f;
  sizeX = half.x;
  sizeY = half.y;
  sizeZ = half.z;
  if (!meshFilter) meshFilter = GetComponent<engine::MeshRenderer>();
  if (!meshFilter) return;
  // The box's floor, just above its bottom face, facing up.
  mesh = engine::Mesh::Plane({2 * sizeX, 2 * sizeZ});
  // sizeY is half the height: a box 2 high gives 0.01 - 1 = -0.99, a hair above its bottom face.
  for (engine::Vec3& v : mesh->vertices) v.y = 0.01f - sizeY;
  mesh->MarkChanged();
  std::copy_n(mesh->vertices.begin(), newVertices.size(), newVertices.begin());
  std::copy_n(mesh->triangles.begin(), newTriangles.size(), newTriangles.begin());
  meshFilter->mesh = mesh;
}
