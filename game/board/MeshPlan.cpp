#include "game/board/MeshPlan.h"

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
  mesh = std::make_shared<engine::Mesh>();
  const float y = 0.01f - sizeY;
  newVertices = {engine::Vec3{-sizeX, y, -sizeZ}, engine::Vec3{-sizeX, y, sizeZ}, engine::Vec3{sizeX, y, sizeZ},
                 engine::Vec3{sizeX, y, -sizeZ}};
  newTriangles = {0, 1, 2, 0, 2, 3};
  mesh->vertices.assign(newVertices.begin(), newVertices.end());
  mesh->triangles.assign(newTriangles.begin(), newTriangles.end());
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  meshFilter->mesh = mesh;
}
