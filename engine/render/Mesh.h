#pragma once
// Triangle meshes built by code: vertices, normals, colours, uvs and triangle indices.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center, extents;
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;   // empty: computed by RecalculateNormals on upload
  std::vector<Color> colors;   // empty: white
  std::vector<Vec2> uvs;       // empty: zero
  std::vector<uint32_t> triangles;  // three indices per triangle, clockwise seen from the front

  // Call after changing the arrays so the GPU copy is refreshed.
  // (On a released mesh: new arrays were given, which stay.)
  void MarkChanged();
  uint64_t Version() const { return version_; }
  void Clear();
  void RecalculateNormals();
  const Bounds& GetBounds() const;
  int TriangleCount() const { return released_ ? releasedTriangles_ : static_cast<int>(triangles.size() / 3); }
  int VertexCount() const { return released_ ? releasedVertices_ : static_cast<int>(vertices.size()); }

  // A mesh nobody edits once built need not stay on the CPU once the GL holds it: with this set the
  // renderer frees the arrays after the upload. Cpu() reads them back from the GL for whoever needs them,
  // and the renderer does so for every such mesh before its context goes.
  bool releaseAfterUpload = false;
  bool Released() const { return released_; }
  Mesh& Cpu();
  const Mesh& Cpu() const { return const_cast<Mesh*>(this)->Cpu(); }
  // Frees the arrays, keeping the counts and bounds (the renderer, once the GL copy is current).
  void ReleaseArrays();
  // The arrays back, as the GL copy holds them (the renderer).
  void RestoreArrays(std::vector<Vec3> v, std::vector<Vec3> n, std::vector<Color> c, std::vector<Vec2> uv,
                     std::vector<uint32_t> tris);

  // Appends another mesh moved by a matrix (normals rotated), for building one mesh from parts.
  void Append(const Mesh& other, const Mat4& transform, Color tint = Color::White());

  // Primitives centred on the origin, Y up.
  static std::shared_ptr<Mesh> Box(Vec3 size = Vec3::One());
  static std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int segments = 3);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static std::shared_ptr<Mesh> Plane(Vec2 size = {10, 10}, int cellsX = 1, int cellsZ = 1);  // in XZ, facing up
  static std::shared_ptr<Mesh> Quad(Vec2 size = {1, 1});  // in XY, facing -Z (towards a default camera)
  static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12);
  // A flat strip along a path (roads): `samples` points; width across, lying in the plane whose normal is `up`.
  // uv.y runs with the distance along the path, uv.x from 0 (left) to 1 (right).
  static std::shared_ptr<Mesh> Ribbon(const std::vector<Vec3>& path, float width, Vec3 up = Vec3::Up());
  // Samples a curve given as a function of t in [0,1] and builds a ribbon along it.
  static std::shared_ptr<Mesh> Ribbon(const std::function<Vec3(float)>& curve, int samples, float width,
                                      Vec3 up = Vec3::Up());

  // Renderer-owned GPU data; opaque here.
  struct Gpu;
  Gpu* gpu = nullptr;
  uint64_t gpuVersion = 0;

 private:
  uint64_t version_ = 1;
  bool released_ = false;
  int releasedVertices_ = 0, releasedTriangles_ = 0;
  mutable bool boundsValid_ = false;
  mutable Bounds bounds_;
};

// Catmull-Rom point through control points (t in [0,1] over the whole polyline), for smooth roads.
Vec3 CatmullRom(const std::vector<Vec3>& points, float t);

}  // namespace engine
