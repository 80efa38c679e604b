/*
 * Manages mesh arrays that can be dropped from CPU memory and read back from the GPU, and
 * generates the basic shapes. Code that edits the arrays calls Cpu() first, to bring released data
 * back, and MarkChanged() afterwards, to raise the version and drop the cached bounds. The
 * generators append vertices and triangles in any winding, then pass through Finish, which turns
 * the triangles to match their normals and marks the mesh changed.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {

void ReleaseMeshGpu(Mesh& m);     // RenderSystem.cpp
bool ReadMeshBackFromGpu(Mesh& m);  // RenderSystem.cpp
void NoteReleasedMesh(Mesh& m, bool released);  // RenderSystem.cpp

Mesh::~Mesh() { ReleaseMeshGpu(*this); }

void Mesh::MarkChanged() {
  // A change made while released means the arrays were refilled. Clearing the flag stops Cpu()
  // from later reading the old GPU data over them.
  if (released_) {
    released_ = false;
    NoteReleasedMesh(*this, false);
  }
  ++version_;
  boundsValid_ = false;
}

Mesh& Mesh::Cpu() {
  if (released_) ReadMeshBackFromGpu(*this);
  return *this;
}

void Mesh::ReleaseArrays() {
  if (released_) return;
  // Bounds and counts have to be taken while the arrays still exist; bounds computed afterwards
  // would come out empty.
  GetBounds();
  releasedVertices_ = static_cast<int>(vertices.size());
  releasedTriangles_ = static_cast<int>(triangles.size() / 3);
  // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
  // capacity.
  std::vector<Vec3>().swap(vertices);
  std::vector<Vec3>().swap(normals);
  std::vector<Color>().swap(colors);
  std::vector<Vec2>().swap(uvs);
  std::vector<uint32_t>().swap(triangles);
  released_ = true;
  NoteReleasedMesh(*this, true);
}

// Leaves the version and the cached bounds untouched, unlike MarkChanged, so it suits only the
// return of the same data that was released.
void Mesh::RestoreArrays(std::vector<Vec3> v, std::vector<Vec3> n, std::vector<Color> c, std::vector<Vec2> uv,
                         std::vector<uint32_t> tris) {
  vertices = std::move(v);
  normals = std::move(n);
  colors = std::move(c);
  uvs = std::move(uv);
  triangles = std::move(tris);
  released_ = false;
  NoteReleasedMesh(*this, false);
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  triangles.clear();
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  Cpu();
  normals.assign(vertices.size(), Vec3{});
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // A triangle with an index out of range is skipped and adds to no normal.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Clockwise front faces in a left-handed frame: this cross product points out of the front.
    Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is not normalised, so larger triangles weigh more in a shared vertex's
    // normal.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // Vertices without a triangle, or whose face normals cancel out, get Up instead of a zero
  // vector.
  for (auto& n : normals) n = n.SqrLength() > 0 ? n.Normalized() : Vec3::Up();
  MarkChanged();
}

// Computed on first use after a change and then cached. Editing vertices without MarkChanged
// leaves the old box in place.
const Bounds& Mesh::GetBounds() const {
  if (!boundsValid_) {
    if (vertices.empty()) {
      bounds_ = {};
    } else {
      Vec3 lo = vertices[0], hi = vertices[0];
      for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
      }
      bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    boundsValid_ = true;
  }
  return bounds_;
}

void Mesh::Append(const Mesh& o, const Mat4& m, Color tint) {
  Cpu();
  o.Cpu();
  uint32_t base = static_cast<uint32_t>(vertices.size());
  // Colours become necessary as soon as either mesh has them or the tint is not white. Existing
  // vertices are then padded with white, so colours stay aligned with vertices by index.
  bool hadColors = !colors.empty() || !o.colors.empty() || !(tint == Color::White());
  if (hadColors && colors.size() < vertices.size()) colors.resize(vertices.size(), Color::White());
  if (!o.uvs.empty() && uvs.size() < vertices.size()) uvs.resize(vertices.size());
  if (normals.size() < vertices.size()) normals.resize(vertices.size(), Vec3::Up());
  for (size_t i = 0; i < o.vertices.size(); ++i) {
    vertices.push_back(m.MultiplyPoint(o.vertices[i]));
    normals.push_back(i < o.normals.size() ? m.MultiplyVector(o.normals[i]).Normalized() : Vec3::Up());
    if (hadColors) {
      Color c = i < o.colors.size() ? o.colors[i] : Color::White();
      colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    // Once either mesh has texture coordinates each new vertex needs an entry; missing ones are
    // filled with a default.
    if (!uvs.empty() || !o.uvs.empty()) uvs.push_back(i < o.uvs.size() ? o.uvs[i] : Vec2{});
  }
  // Indices shift by the vertex count from before the append: with 8 old vertices, index 2 becomes
  // 10.
  for (uint32_t t : o.triangles) triangles.push_back(base + t);
  MarkChanged();
}

namespace {

// Generators add triangles in any order; this makes every one face along its vertex normals.
void FixWinding(Mesh& m) {
  // Needs a normal for each vertex. A triangle whose face normal points against the sum of its
  // corner normals has two corners swapped, which flips it; a zero-area triangle is left alone.
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    Vec3 n = Vec3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    Vec3 want = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vec3::Dot(n, want) < 0) std::swap(m.triangles[i + 1], m.triangles[i + 2]);
  }
}

uint32_t Add(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// The corners must run around the edge of the quad in order, either way round, because it is split
// along a-c.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
  FixWinding(*m);
  m->MarkChanged();
  return m;
}

// A surface of revolution around Y from a profile of (radius, y, normal radial, normal y) points.
struct ProfilePoint { float r, y, nr, ny; float v; };
void Lathe(Mesh& m, const std::vector<ProfilePoint>& prof, int segments) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // The last column repeats the first one's position with u = 1. Sharing the first column would
  // run the texture backwards across the final strip.
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments, ca = std::cos(a), sa = std::sin(a);
    for (const auto& p : prof)
      Add(m, {p.r * ca, p.y, p.r * sa}, Vec3{p.nr * ca, p.ny, p.nr * sa}.Normalized(),
          {static_cast<float>(s) / segments, p.v});
  }
  uint32_t rows = static_cast<uint32_t>(prof.size());
  for (int s = 0; s < segments; ++s)
    for (uint32_t j = 0; j + 1 < rows; ++j) {
      // Vertices are stored column by column. With 3 rows, s = 2 and j = 1 give base + 7, and its
      // neighbour in the next column is base + 10.
      uint32_t i0 = base + static_cast<uint32_t>(s) * rows + j, i1 = i0 + rows;
      AddQuad(m, i0, i0 + 1, i1 + 1, i1);
    }
}

void Disc(Mesh& m, float r, float y, bool up, int segments) {
  Vec3 n = up ? Vec3::Up() : Vec3::Down();
  // The disc has its own vertices with flat normals, which keeps the edge to a curved side sharp.
  uint32_t c = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments;
    Add(m, {r * std::cos(a), y, r * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s)
    m.triangles.insert(m.triangles.end(), {c, c + 1 + static_cast<uint32_t>(s), c + 2 + static_cast<uint32_t>(s)});
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  Vec3 h = size * 0.5f;
  const Vec3 axes[6] = {Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), Vec3::Back()};
  for (Vec3 n : axes) {
    // The in-plane axis must not be parallel to the normal, so the top and bottom faces use Right.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::Right() : Vec3::Up();
    Vec3 v = Vec3::Cross(n, u);
    // The sum has -1 or 1 in each component and is then scaled by the half size. For size (2, 4,
    // 6), P(-1, -1) on the right face is (1, -2, -3).
    auto P = [&](float a, float b) { return Vec3::Scale(n + u * a + v * b, h); };
    uint32_t i0 = Add(*m, P(-1, -1), n, {0, 0}), i1 = Add(*m, P(1, -1), n, {1, 0});
    uint32_t i2 = Add(*m, P(1, 1), n, {1, 1}), i3 = Add(*m, P(-1, 1), n, {0, 1});
    AddQuad(*m, i0, i1, i2, i3);
  }
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::RoundedBox(Vec3 size, float radius, int segments) {
  // A sphere split into octants and pushed out to the box's inner corners keeps smooth normals.
  auto m = std::make_shared<Mesh>();
  // The radius cannot exceed half the shortest side, so the inner box never has a negative size.
  radius = std::max(0.0f, std::min({radius, size.x * 0.5f, size.y * 0.5f, size.z * 0.5f}));
  Vec3 inner = size * 0.5f - Vec3{radius, radius, radius};
  // A multiple of 4 puts a column on each quarter turn, where the sphere is split, and makes the
  // ring count even so that a ring falls on the equator.
  int n = std::max(1, segments) * 4;
  int rings = n / 2;
  for (int r = 0; r <= rings + 1; ++r) {
    // Duplicate the equator so the band between hemispheres becomes a flat side.
    int rr = r <= rings / 2 ? r : r - 1;
    float th = kPi * rr / rings;
    float ySign = r <= rings / 2 ? 1.0f : -1.0f;
    for (int s = 0; s <= n + 4; ++s) {
      // Each quadrant has n / 4 + 1 columns, and the angle at a boundary is used twice, once for
      // each corner. With n = 8, columns 2 and 3 are both at 90 degrees but belong to different
      // corners, so the quads between them form a flat side. Column 12 closes the loop on the
      // first corner.
      int q = s / (n / 4 + 1);
      int ss = s - q;
      float ph = 2 * kPi * ss / n;
      Vec3 d{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
      float xs = (q == 0 || q == 3 || q == 4) ? 1.0f : -1.0f;
      float zs = (q <= 1 || q == 4) ? 1.0f : -1.0f;
      Vec3 c{inner.x * xs, inner.y * ySign, inner.z * zs};
      Add(*m, c + d * radius, d, {static_cast<float>(s) / (n + 4), static_cast<float>(r) / (rings + 1)});
    }
  }
  uint32_t cols = static_cast<uint32_t>(n + 5);
  for (int r = 0; r <= rings; ++r)
    for (uint32_t s = 0; s + 1 < cols; ++s) {
      uint32_t i0 = static_cast<uint32_t>(r) * cols + s, i1 = i0 + cols;
      AddQuad(*m, i0, i0 + 1, i1 + 1, i1);
    }
  // The flat top and bottom: the poles of the four quadrants are the corners of a rectangle.
  for (int r : {0, rings + 1}) {
    uint32_t row = static_cast<uint32_t>(r) * cols, q = static_cast<uint32_t>(n / 4 + 1);
    Vec3 nrm = r == 0 ? Vec3::Up() : Vec3::Down();
    uint32_t c[4];
    // In a pole row all columns of a quadrant meet at one point, so one column per quadrant is
    // enough; for n = 8 these are 0, 3, 6 and 9. New vertices carry the flat normal.
    for (uint32_t k = 0; k < 4; ++k) c[k] = Add(*m, m->vertices[row + k * q], nrm, m->uvs[row + k * q]);
    AddQuad(*m, c[0], c[1], c[2], c[3]);
  }
  // Degenerate slivers at the poles are harmless; FixWinding goes by the vertex normals.
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  std::vector<ProfilePoint> prof;
  for (int r = 0; r <= rings; ++r) {
    float th = kPi * r / rings;
    float nr = std::sin(th), ny = std::cos(th);
    prof.push_back({radius * nr, radius * ny, nr, ny, 1.0f - static_cast<float>(r) / rings});
  }
  Lathe(*m, prof, segments);
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  // The height includes both caps: height 2 with radius 0.5 leaves a straight part of 1. A height
  // below twice the radius gives a sphere.
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<ProfilePoint> prof;
  for (int r = 0; r <= rings; ++r) {
    float th = 0.5f * kPi * r / rings;
    prof.push_back({radius * std::sin(th), half + radius * std::cos(th), std::sin(th), std::cos(th), 0});
  }
  // Starts at the equator again, lower down; the gap between the two equator rows becomes the
  // straight side.
  for (int r = 0; r <= rings; ++r) {
    float th = 0.5f * kPi + 0.5f * kPi * r / rings;
    prof.push_back({radius * std::sin(th), -half + radius * std::cos(th), std::sin(th), std::cos(th), 0});
  }
  // Spaced by row number, not by distance, so the straight side takes the same share of v as one
  // cap ring.
  for (size_t i = 0; i < prof.size(); ++i) prof[i].v = 1.0f - static_cast<float>(i) / (prof.size() - 1);
  Lathe(*m, prof, segments);
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  Lathe(*m, {{radius, h, 1, 0, 1}, {radius, -h, 1, 0, 0}}, segments);
  Disc(*m, radius, h, true, segments);
  Disc(*m, radius, -h, false, segments);
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  // Tilts the normal to be perpendicular to the side. Radius 1 and height 2 give (1, 0.5), at
  // right angles to the side's direction (1, -2).
  float slope = radius / std::max(height, 1e-6f);
  // A tiny tip radius instead of zero keeps the triangles along the tip from collapsing.
  Lathe(*m, {{0.0001f, h, 1, slope, 1}, {radius, -h, 1, slope, 0}}, segments);
  Disc(*m, radius, -h, false, segments);
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Plane(Vec2 size, int cx, int cz) {
  auto m = std::make_shared<Mesh>();
  // At least one cell each way, which also keeps the divisions below from dividing by zero.
  cx = std::max(1, cx);
  cz = std::max(1, cz);
  for (int z = 0; z <= cz; ++z)
    for (int x = 0; x <= cx; ++x) {
      float u = static_cast<float>(x) / cx, v = static_cast<float>(z) / cz;
      Add(*m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vec3::Up(), {u, v});
    }
  for (int z = 0; z < cz; ++z)
    for (int x = 0; x < cx; ++x) {
      // A row holds cx + 1 vertices: for cx = 4, the cell at x = 2, z = 1 starts at vertex 7 and
      // the row behind it at 12.
      uint32_t i0 = static_cast<uint32_t>(z * (cx + 1) + x), i1 = i0 + static_cast<uint32_t>(cx + 1);
      AddQuad(*m, i0, i0 + 1, i1 + 1, i1);
    }
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Quad(Vec2 size) {
  auto m = std::make_shared<Mesh>();
  Vec2 h = size * 0.5f;
  uint32_t a = Add(*m, {-h.x, -h.y, 0}, Vec3::Back(), {0, 0});
  uint32_t b = Add(*m, {h.x, -h.y, 0}, Vec3::Back(), {1, 0});
  uint32_t c = Add(*m, {h.x, h.y, 0}, Vec3::Back(), {1, 1});
  uint32_t d = Add(*m, {-h.x, h.y, 0}, Vec3::Back(), {0, 1});
  AddQuad(*m, a, b, c, d);
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
  auto m = std::make_shared<Mesh>();
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments;
    Vec3 dir{std::cos(a), 0, std::sin(a)};
    // Both loops include their end point, so the seams around the ring and around the tube have
    // separate vertices for the texture's two edges.
    for (int k = 0; k <= sides; ++k) {
      float b = 2 * kPi * k / sides;
      Vec3 n = dir * std::cos(b) + Vec3::Up() * std::sin(b);
      Add(*m, dir * radius + n * tube, n, {static_cast<float>(s) / segments, static_cast<float>(k) / sides});
    }
  }
  uint32_t cols = static_cast<uint32_t>(sides + 1);
  for (int s = 0; s < segments; ++s)
    for (uint32_t k = 0; k < static_cast<uint32_t>(sides); ++k) {
      uint32_t i0 = static_cast<uint32_t>(s) * cols + k, i1 = i0 + cols;
      AddQuad(*m, i0, i0 + 1, i1 + 1, i1);
    }
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Ribbon(const std::vector<Vec3>& path, float width, Vec3 up) {
  auto m = std::make_shared<Mesh>();
  // Fewer than two points have no direction, so the result is an empty mesh, not null.
  if (path.size() < 2) return m;
  up = up.Normalized();
  float dist = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    Vec3 fwd = i + 1 < path.size() ? path[i + 1] - path[i] : path[i] - path[i - 1];
    // Inner points take the direction from the previous to the next point, so both pieces at a
    // bend share one edge.
    if (i > 0 && i + 1 < path.size()) fwd = path[i + 1] - path[i - 1];
    Vec3 side = Vec3::Cross(up, fwd).Normalized();  // right of travel, left-handed
    if (i > 0) dist += Vec3::Distance(path[i], path[i - 1]);
    // v counts lengths in widths: 3 units along a ribbon 0.5 wide is v = 6, so a texture keeps its
    // proportions whatever the width.
    Add(*m, path[i] - side * (width * 0.5f), up, {0, dist / std::max(width, 1e-6f)});
    Add(*m, path[i] + side * (width * 0.5f), up, {1, dist / std::max(width, 1e-6f)});
  }
  for (uint32_t i = 0; i + 1 < path.size(); ++i) AddQuad(*m, 2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
  return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Ribbon(const std::function<Vec3(float)>& curve, int samples, float width, Vec3 up) {
  std::vector<Vec3> pts;
  // Two samples are the minimum for a ribbon and keep samples - 1 above zero.
  samples = std::max(2, samples);
  for (int i = 0; i < samples; ++i) pts.push_back(curve(static_cast<float>(i) / (samples - 1)));
  return Ribbon(pts, width, up);
}

Vec3 CatmullRom(const std::vector<Vec3>& p, float t) {
  if (p.empty()) return {};
  if (p.size() == 1) return p[0];
  float f = math::Clamp01(t) * static_cast<float>(p.size() - 1);
  // Caps the piece so that p[i + 1] exists at t = 1. With 5 points, t = 0.6 gives f = 2.4, piece 2
  // and u = 0.4, while t = 1 gives piece 3 and u = 1, the last point.
  size_t i = std::min(static_cast<size_t>(f), p.size() - 2);
  float u = f - static_cast<float>(i);
  // The missing neighbours at either end are replaced by the end points themselves.
  Vec3 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) * 0.5f;
}

}  // namespace engine
