#pragma once
// Builds one vertex-coloured mesh from many primitives, so a model part is one draw call.
// Scaling is non-uniform-safe (normals use the inverse scale). Primitives are unit sized and cached.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

enum class Prim {
  Box,         // 1 x 1 x 1
  RoundedBox,  // 1 x 1 x 1, corner radius 0.25
  SoftBox,     // 1 x 1 x 1, corner radius 0.45 (pillow)
  Sphere,      // diameter 1
  LowSphere,   // diameter 1, few faces (rocks, bushes)
  Cylinder,    // diameter 1, height 1, along Y
  LowCylinder, // 8 sides
  Cone,        // base diameter 1, height 1, apex up
  LowCone,     // 6 sides
  Torus,       // ring radius 0.5, tube 0.12, lying in XZ
  Capsule,     // diameter 1, height 2, along Y
};

// How many faces the primitives get. Coarse is the copy drawn while a model is small on screen, in
// three sizes of part; rough the one low quality draws then, in two; far the one for a model a few
// pixels high, which also leaves out the specks (highlights, studs) that would not cover a pixel.
enum class Detail { Fine, Coarse, Rough, Far };

class MeshBuilder {
 public:
  using Vec3 = engine::Vec3;
  using Color = engine::Color;

  // A coarser builder makes the same shape from primitives with fewer faces, fewer still for small ones.
  explicit MeshBuilder(Detail detail = Detail::Fine);
  Detail Level() const { return detail_; }

  // Adds a primitive scaled by `size` (its bounding size for unit primitives), turned by `euler`
  // degrees, then moved to `pos`.
  MeshBuilder& Add(Prim p, Vec3 pos, Vec3 size, Color c, Vec3 euler = {});
  MeshBuilder& Add(const engine::Mesh& m, Vec3 pos, Vec3 size, engine::Quat rot, Color c);
  // A capsule from a to b, of the given radius.
  MeshBuilder& Limb(Vec3 a, Vec3 b, float radius, Color c);
  // A cone from base centre `a` to apex `b`.
  MeshBuilder& Spike(Vec3 a, Vec3 b, float baseRadius, Color c, bool lowPoly = false);

  bool Empty() const { return mesh_->vertices.empty(); }
  // Hands out the mesh; the builder starts over.
  std::shared_ptr<engine::Mesh> Build();

  static const engine::Mesh& Primitive(Prim p);
  // The coarse primitive for a part of that largest size.
  static const engine::Mesh& CoarsePrimitive(Prim p, float size);
  // The rough one: two sizes of part, a large one (a head, a body) and the rest.
  static const engine::Mesh& RoughPrimitive(Prim p, float size);
  static const engine::Mesh& FarPrimitive(Prim p, float size);
  // Copy with one normal per face (faceted low-poly look).
  static std::shared_ptr<engine::Mesh> Flatten(const engine::Mesh& m);
  // Copy with greyed vertex colours (the dead look keeps the shape, loses the colour).
  static std::shared_ptr<engine::Mesh> Greyed(const engine::Mesh& m, float brightness);

 private:
  static constexpr float kSpeck = 0.05f;  // largest size of a speck, in model units (a unit is about 1.2 high)
  const engine::Mesh& PrimitiveOf(Prim p, Vec3 size) const;
  bool Speck(Vec3 size) const;
  std::shared_ptr<engine::Mesh> mesh_;
  Detail detail_ = Detail::Fine;
};
