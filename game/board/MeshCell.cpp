/*
 * Builds a one-cell plane at start, copies its corners and indices into the component's arrays and
 * hands the mesh to the renderer, if there is one.
 */
#include "game/board/MeshCell.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void MeshCell::Start() {
  if (!meshFilter) meshFilter = GetComponent<engine::MeshRenderer>();
  if (!meshFilter) return;
  mesh = engine::Mesh::Plane({4, 4});  // one cell, facing up
  std::copy_n(mesh->vertices.begin(), newVertices.size(), newVertices.begin());
  std::copy_n(mesh->triangles.begin(), newTriangles.size(), newTriangles.begin());
  meshFilter->mesh = mesh;
}
