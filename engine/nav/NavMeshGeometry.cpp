#include "engine/nav/NavMeshGeometry.h"

namespace engine {

void NavMeshGeometry::AddBox(const Mat4& m, Vec3 c, Vec3 size) {
  Vec3 h = size * 0.5f;
  int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    Vec3 local{c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y), c.z + (i & 4 ? h.z : -h.z)};
    vertices.push_back(m.MultiplyPoint(local));
  }
  Vec3 centre = m.MultiplyPoint(c);
  // Faces as corner bits; each is wound so its normal points away from the box.
  static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : faces) {
    Vec3 a = vertices[static_cast<size_t>(base + f[0])], b = vertices[static_cast<size_t>(base + f[1])],
         d = vertices[static_cast<size_t>(base + f[2])];
    Vec3 out = (a + d) * 0.5f - centre;
    // Recast's walkable side: Cross(b - a, c - a) pointing up for ground.
    bool keep = Vec3::Dot(Vec3::Cross(b - a, d - a), out) >= 0;
    int q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
    if (!keep) std::swap(q[1], q[3]);
    indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
}

void NavMeshGeometry::AddMesh(const Mat4& m, const std::vector<Vec3>& verts, const std::vector<int>& tris) {
  int base = static_cast<int>(vertices.size());
  for (Vec3 v : verts) vertices.push_back(m.MultiplyPoint(v));
  const int n = static_cast<int>(verts.size());
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    int a = tris[i], b = tris[i + 1], c = tris[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // a broken triangle is skipped
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
}

}  // namespace engine
