#include "game/board/MeshCell.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void MeshCell::Start() {
  if (!meshFilter) meshFilter = GetComponent<engine::MeshRenderer>();
  if (!meshFilter) return;
  mesh = std::make_shared<engine::Mesh>();
  newVertices = {engine::Vec3{-2, 0, -2}, engine::Vec3{-2, 0, 2}, engine::Vec3{2, 0, 2}, engine::Vec3{2, 0, -2}};
  newTriangles = {0, 1, 2, 0, 2, 3};
  mesh->vertices.assign(newVertices.begin(), newVertices.end());
  mesh->triangles.assign(newTriangles.begin(), newTriangles.end());
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  meshFilter->mesh = mesh;
}
