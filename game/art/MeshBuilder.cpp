/*
 * Assembles one mesh out of many simple parts, baking each part's position, size, rotation and
 * colour into its vertices. Add, Limb and Spike each choose a unit-sized source shape, cached for
 * the life of the program, and pass it to the Add overload that takes a mesh, which does the
 * copying. The builder's detail level decides how many segments the source shape has and whether
 * tiny parts are left out. Build hands over the finished mesh, while Flatten and Greyed make
 * altered copies of an existing one.
 */
#include "game/art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/art/Palette.h"

using engine::Color;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

MeshBuilder::MeshBuilder(Detail detail) : mesh_(std::make_shared<Mesh>()), detail_(detail) {}

const Mesh& MeshBuilder::Primitive(Prim p) {
  // One slot for each of the 11 Prim values, indexed by the enum. A new Prim needs a bigger array
  // and a case here, and the same in the coarse, rough and far versions.
  static std::shared_ptr<Mesh> cache[11];
  auto& slot = cache[static_cast<int>(p)];
  if (!slot) {
    switch (p) {
      case Prim::Box: slot = Mesh::Box(Vec3::One()); break;
      case Prim::RoundedBox: slot = Mesh::RoundedBox(Vec3::One(), 0.25f, 3); break;
      case Prim::SoftBox: slot = Mesh::RoundedBox(Vec3::One(), 0.45f, 4); break;
      case Prim::Sphere: slot = Mesh::Sphere(0.5f, 18, 12); break;
      case Prim::LowSphere: slot = Mesh::Sphere(0.5f, 7, 5); break;
      case Prim::Cylinder: slot = Mesh::Cylinder(0.5f, 1.0f, 16); break;
      case Prim::LowCylinder: slot = Mesh::Cylinder(0.5f, 1.0f, 8); break;
      case Prim::Cone: slot = Mesh::Cone(0.5f, 1.0f, 14); break;
      case Prim::LowCone: slot = Mesh::Cone(0.5f, 1.0f, 6); break;
      case Prim::Torus: slot = Mesh::Torus(0.5f, 0.12f, 24, 8); break;
      case Prim::Capsule: slot = Mesh::Capsule(0.5f, 2.0f, 14, 5); break;
    }
    if (slot->normals.size() != slot->vertices.size()) slot->RecalculateNormals();
  }
  return *slot;
}

const Mesh& MeshBuilder::CoarsePrimitive(Prim p, float size) {
  // Three sizes of part (in model units: a unit's head is about 0.6 across).
  const int band = size >= 0.3f ? 2 : size >= 0.12f ? 1 : 0;
  // Cached by shape and size band, because small parts get fewer segments. A sphere 0.6 across is
  // band 2 with 12 by 8, one of 0.2 is band 1 with 9 by 6, and one of 0.05 is band 0 with 6 by 4.
  static std::shared_ptr<Mesh> cache[11][3];
  auto& slot = cache[static_cast<int>(p)][band];
  if (!slot) {
    switch (p) {
      case Prim::RoundedBox: slot = Mesh::RoundedBox(Vec3::One(), 0.25f, band == 0 ? 1 : 2); break;
      case Prim::SoftBox: slot = Mesh::RoundedBox(Vec3::One(), 0.45f, band == 2 ? 3 : band == 1 ? 2 : 1); break;
      case Prim::Sphere: slot = band == 2 ? Mesh::Sphere(0.5f, 12, 8) : band == 1 ? Mesh::Sphere(0.5f, 9, 6)
                                                                                : Mesh::Sphere(0.5f, 6, 4); break;
      case Prim::Cylinder: slot = Mesh::Cylinder(0.5f, 1.0f, band == 2 ? 10 : band == 1 ? 8 : 6); break;
      case Prim::Cone: slot = Mesh::Cone(0.5f, 1.0f, band == 2 ? 9 : 6); break;
      case Prim::Torus: slot = band == 2 ? Mesh::Torus(0.5f, 0.12f, 14, 5) : Mesh::Torus(0.5f, 0.12f, 10, 4); break;
      case Prim::Capsule: slot = Mesh::Capsule(0.5f, 2.0f, band == 2 ? 10 : 8, 3); break;
      default: return Primitive(p);  // already low
    }
    if (slot->normals.size() != slot->vertices.size()) slot->RecalculateNormals();
  }
  return *slot;
}

const Mesh& MeshBuilder::RoughPrimitive(Prim p, float size) {
  // The band is also used as a number: SoftBox gets band + 1, so 1 or 2 corner steps.
  const int band = size >= 0.25f ? 1 : 0;
  static std::shared_ptr<Mesh> cache[11][2];
  auto& slot = cache[static_cast<int>(p)][band];
  if (!slot) {
    switch (p) {
      case Prim::RoundedBox: slot = Mesh::RoundedBox(Vec3::One(), 0.25f, 1); break;
      case Prim::SoftBox: slot = Mesh::RoundedBox(Vec3::One(), 0.45f, band + 1); break;
      case Prim::Sphere: slot = band ? Mesh::Sphere(0.5f, 7, 5) : Mesh::Sphere(0.5f, 5, 3); break;
      case Prim::Cylinder: slot = Mesh::Cylinder(0.5f, 1.0f, band ? 7 : 5); break;
      case Prim::Cone: slot = Mesh::Cone(0.5f, 1.0f, band ? 7 : 5); break;
      case Prim::Torus: slot = band ? Mesh::Torus(0.5f, 0.12f, 10, 4) : Mesh::Torus(0.5f, 0.12f, 8, 3); break;
      case Prim::Capsule: slot = Mesh::Capsule(0.5f, 2.0f, band ? 8 : 6, 2); break;
      default: return Primitive(p);  // already low
    }
    if (slot->normals.size() != slot->vertices.size()) slot->RecalculateNormals();
  }
  return *slot;
}

// The lowest level also simplifies the Low shapes, which the other levels take as they are. Only
// Box goes back to Primitive.
const Mesh& MeshBuilder::FarPrimitive(Prim p, float size) {
  const int band = size >= 0.25f ? 1 : 0;
  static std::shared_ptr<Mesh> cache[11][2];
  auto& slot = cache[static_cast<int>(p)][band];
  if (!slot) {
    switch (p) {
      case Prim::RoundedBox: slot = band ? Mesh::RoundedBox(Vec3::One(), 0.25f, 1) : Mesh::Box(Vec3::One()); break;
      case Prim::SoftBox: slot = Mesh::RoundedBox(Vec3::One(), 0.45f, 1); break;
      case Prim::Sphere:
      case Prim::LowSphere: slot = band ? Mesh::Sphere(0.5f, 6, 4) : Mesh::Sphere(0.5f, 4, 3); break;
      case Prim::Cylinder:
      case Prim::LowCylinder: slot = Mesh::Cylinder(0.5f, 1.0f, band ? 6 : 4); break;
      case Prim::Cone:
      case Prim::LowCone: slot = Mesh::Cone(0.5f, 1.0f, band ? 5 : 4); break;
      case Prim::Torus: slot = band ? Mesh::Torus(0.5f, 0.12f, 8, 3) : Mesh::Torus(0.5f, 0.12f, 6, 3); break;
      case Prim::Capsule: slot = Mesh::Capsule(0.5f, 2.0f, band ? 6 : 4, 1); break;
      case Prim::Box: return Primitive(p);
    }
    if (slot->normals.size() != slot->vertices.size()) slot->RecalculateNormals();
  }
  return *slot;
}

const Mesh& MeshBuilder::PrimitiveOf(Prim p, Vec3 size) const {
  // Absolute values, because a negative size mirrors a part. The longest side decides, so a thin
  // but long rod still counts as a large part.
  const float largest = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
  switch (detail_) {
    case Detail::Coarse: return CoarsePrimitive(p, largest);
    case Detail::Rough: return RoughPrimitive(p, largest);
    case Detail::Far: return FarPrimitive(p, largest);
    case Detail::Fine: break;
  }
  return Primitive(p);
}

// Tiny parts are dropped only at the far level; the other levels keep them whatever their size.
bool MeshBuilder::Speck(Vec3 size) const {
  return detail_ == Detail::Far && std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}) < kSpeck;
}

MeshBuilder& MeshBuilder::Add(Prim p, Vec3 pos, Vec3 size, Color c, Vec3 euler) {
  if (Speck(size)) return *this;
  return Add(PrimitiveOf(p, size), pos, size, Quat::Euler(euler), c);
}

MeshBuilder& MeshBuilder::Add(const Mesh& m, Vec3 pos, Vec3 size, Quat rot, Color c) {
  Mesh& out = *mesh_;
  // Triangle indices in the source count from zero, so they are shifted past the vertices already
  // in the mesh.
  uint32_t base = static_cast<uint32_t>(out.vertices.size());
  // Normals scale by the inverse of the size to stay at right angles to a stretched surface. With
  // size (2, 1, 1) a normal leaning equally to x and y becomes (0.5, 1, 0) before normalizing,
  // leaning more to y. A flat axis uses 0 to avoid dividing by zero.
  Vec3 inv{size.x != 0 ? 1 / size.x : 0, size.y != 0 ? 1 / size.y : 0, size.z != 0 ? 1 / size.z : 0};
  // One or three negative axes turn the part inside out; two cancel out. Swapping two corners of
  // each triangle below restores the winding so the faces still point outwards.
  bool mirrored = size.x * size.y * size.z < 0;
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    out.vertices.push_back(pos + rot * Vec3::Scale(m.vertices[i], size));
    // Vertices without a normal get one pointing up, and those without a colour take the part's
    // colour unmultiplied, so the three output arrays stay the same length.
    Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3::Up();
    out.normals.push_back((rot * Vec3::Scale(n, inv)).Normalized());
    Color vc = i < m.colors.size() ? Palette::Mul(m.colors[i], c) : c;
    out.colors.push_back(vc);
  }
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    uint32_t a = m.triangles[i], b = m.triangles[i + 1], cc = m.triangles[i + 2];
    if (mirrored) std::swap(b, cc);
    out.triangles.insert(out.triangles.end(), {base + a, base + b, base + cc});
  }
  return *this;
}

MeshBuilder& MeshBuilder::Limb(Vec3 a, Vec3 b, float radius, Color c) {
  Vec3 d = b - a;
  float len = d.Length();
  if (Speck({radius * 2, len + radius * 2, radius * 2})) return *this;
  // Points closer together than this have no usable direction, so the part stays upright.
  Quat rot = len > 1e-5f ? Quat::FromToRotation(Vec3::Up(), d / len) : Quat::Identity();
  // Capsules are cached by their proportion so the caps stay round at any length.
  static std::map<int, std::shared_ptr<Mesh>> byRatio[4];
  // Rounds length over radius to quarter steps so that similar limbs share a capsule. Length 1
  // with radius 0.2 gives 5 and key 20, so the height is 3.5; scaled by 0.4 that is 1.4, the
  // length plus both caps. The cap of 40 limits the keys to 0 through 160, and the radius floor
  // avoids dividing by zero.
  int key = static_cast<int>(std::lround(std::min(len / std::max(radius, 1e-4f), 40.0f) * 4));
  auto& m = byRatio[static_cast<int>(detail_)][key];
  if (!m) {
    const float height = 1.0f + key / 4.0f * 0.5f;
    m = detail_ == Detail::Far      ? Mesh::Capsule(0.5f, height, 4, 1)
        : detail_ == Detail::Rough  ? Mesh::Capsule(0.5f, height, 6, 2)
        : detail_ == Detail::Coarse ? Mesh::Capsule(0.5f, height, 8, 2)
                                    : Mesh::Capsule(0.5f, height, 12, 4);
    if (m->normals.size() != m->vertices.size()) m->RecalculateNormals();
  }
  // The same scale on all three axes; stretching only the length would flatten or lengthen the
  // round caps.
  float s = radius * 2;
  return Add(*m, (a + b) * 0.5f, Vec3{s, s, s}, rot, c);
}

// The base sits at `a` and the tip at `b`, because the cone's up axis is turned to point from one
// to the other.
MeshBuilder& MeshBuilder::Spike(Vec3 a, Vec3 b, float baseRadius, Color c, bool lowPoly) {
  Vec3 d = b - a;
  float len = d.Length();
  Quat rot = len > 1e-5f ? Quat::FromToRotation(Vec3::Up(), d / len) : Quat::Identity();
  const Vec3 size{baseRadius * 2, len, baseRadius * 2};
  if (Speck(size)) return *this;
  // The low cone is a fixed choice for `lowPoly` at the nearer levels. At the far level it gives
  // way to the size-based pick, which has fewer sides still.
  const Mesh& cone = lowPoly && detail_ != Detail::Far ? Primitive(Prim::LowCone) : PrimitiveOf(Prim::Cone, size);
  Add(cone, (a + b) * 0.5f, size, rot, c);
  return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build() {
  auto m = mesh_;
  m->MarkChanged();
  // Starts a new mesh, so the builder can be used again without later parts ending up in the mesh
  // just returned.
  mesh_ = std::make_shared<Mesh>();
  return m;
}

// Gives each triangle three vertices of its own carrying the face normal, so shading no longer
// blends across edges. A square of 4 vertices and 2 triangles comes out with 6 vertices. Texture
// coordinates are not carried over.
std::shared_ptr<Mesh> MeshBuilder::Flatten(const Mesh& m) {
  auto out = std::make_shared<Mesh>();
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    uint32_t idx[3] = {m.triangles[i], m.triangles[i + 1], m.triangles[i + 2]};
    Vec3 a = m.vertices[idx[0]], b = m.vertices[idx[1]], c = m.vertices[idx[2]];
    Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
    // A triangle with no area has no face direction, so it is left out.
    if (n.SqrLength() == 0) continue;
    for (uint32_t k : idx) {
      out->vertices.push_back(m.vertices[k]);
      out->normals.push_back(n);
      out->colors.push_back(k < m.colors.size() ? m.colors[k] : Color::White());
      out->triangles.push_back(static_cast<uint32_t>(out->vertices.size() - 1));
    }
  }
  out->MarkChanged();
  return out;
}

// Leaves the source untouched and copies its shape, changing only the colours. Each vertex gets a
// colour even where the source has none, with white filling in.
std::shared_ptr<Mesh> MeshBuilder::Greyed(const Mesh& source, float brightness) {
  const Mesh& m = source.Cpu();
  auto out = std::make_shared<Mesh>();
  out->vertices = m.vertices;
  out->normals = m.normals;
  out->uvs = m.uvs;
  out->triangles = m.triangles;
  out->colors.reserve(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    Color c = i < m.colors.size() ? m.colors[i] : Color::White();
    // The mix below keeps 15 percent of the original: a channel of 1.0 whose grey is 0.5 becomes
    // 0.575, then brightness scales it.
    Color g = Palette::Grey(c);
    // Keep a hint of the hue so parts stay apart.
    out->colors.push_back(Palette::Scale(Color::Lerp(g, c, 0.15f), brightness));
  }
  out->MarkChanged();
  return out;
}
