/*
 * Checks the geometry of built-in shapes, ribbons along a path, and meshes filled in by hand or
 * joined from others. A shared helper compares each triangle's winding with its vertex normals,
 * and the tests add checks of size, counts and positions.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Every triangle must face the way its vertex normals point (clockwise fronts), or culling eats it.
void ExpectWindingMatchesNormals(const Mesh& m, const char* name) {
  // A failed ASSERT returns from this helper only, so the calling test goes on. The size checks
  // come first because the loop indexes by them.
  ASSERT_EQ(m.triangles.size() % 3, 0u) << name;
  ASSERT_EQ(m.normals.size(), m.vertices.size()) << name;
  int bad = 0;
  for (size_t i = 0; i < m.triangles.size(); i += 3) {
    uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    ASSERT_LT(std::max({a, b, c}), m.vertices.size()) << name;
    // The order of the edges sets the sign: (0,0,0), (0,0,1), (1,0,0) gives (0,1,0), up. A
    // triangle with almost no area has no usable direction and is left out.
    Vec3 n = Vec3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (n.SqrLength() < 1e-12f) continue;  // pole slivers
    if (Vec3::Dot(n, m.normals[a] + m.normals[b] + m.normals[c]) < 0) ++bad;
  }
  EXPECT_EQ(bad, 0) << name;
}

TEST(Mesh, PrimitivesWindOutwardAndHaveTheirSize) {
  // Extents are half sizes: the 2 by 4 by 6 box has {1, 2, 3}, and the torus reaches 1 + 0.25 =
  // 1.25 sideways.
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 extents;
  } cases[] = {
      {"box", Mesh::Box({2, 4, 6}), {1, 2, 3}},
      {"rounded box", Mesh::RoundedBox({2, 2, 2}, 0.3f), {1, 1, 1}},
      {"sphere", Mesh::Sphere(1.5f), {1.5f, 1.5f, 1.5f}},
      {"capsule", Mesh::Capsule(0.5f, 3), {0.5f, 1.5f, 0.5f}},
      {"cylinder", Mesh::Cylinder(1, 2), {1, 1, 1}},
      {"cone", Mesh::Cone(1, 2), {1, 1, 1}},
      {"plane", Mesh::Plane({4, 8}, 3, 5), {2, 0, 4}},
      {"quad", Mesh::Quad({2, 2}), {1, 1, 0}},
      {"torus", Mesh::Torus(1, 0.25f), {1.25f, 0.25f, 1.25f}},
  };
  for (auto& c : cases) {
    ExpectWindingMatchesNormals(*c.mesh, c.name);
    Vec3 e = c.mesh->GetBounds().extents;
    EXPECT_NEAR(e.x, c.extents.x, 0.02f) << c.name;
    EXPECT_NEAR(e.y, c.extents.y, 0.02f) << c.name;
    EXPECT_NEAR(e.z, c.extents.z, 0.02f) << c.name;
  }
}

TEST(Mesh, RibbonFollowsThePathWithItsWidthFacingUp) {
  std::vector<Vec3> path = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}};
  // Three path points give two vertices each, and the two stretches between them two triangles
  // each.
  auto m = Mesh::Ribbon(path, 4);
  ASSERT_EQ(m->vertices.size(), 6u);
  EXPECT_EQ(m->TriangleCount(), 4);
  EXPECT_NEAR(Vec3::Distance(m->vertices[0], m->vertices[1]), 4, 1e-4f);
  EXPECT_LT(m->vertices[0].x, m->vertices[1].x);  // left then right of travel
  ExpectWindingMatchesNormals(*m, "ribbon");
  for (const Vec3& n : m->normals) EXPECT_EQ(n, Vec3::Up());
  // A single point has no direction of travel, so an empty mesh is expected.
  EXPECT_EQ(Mesh::Ribbon(std::vector<Vec3>{{0, 0, 0}}, 4)->vertices.size(), 0u);

  auto curve = Mesh::Ribbon([&](float t) { return CatmullRom(path, t); }, 20, 2);
  EXPECT_EQ(curve->vertices.size(), 40u);
  EXPECT_NEAR(CatmullRom(path, 0).z, 0, 1e-5f);
  EXPECT_NEAR(CatmullRom(path, 1).x, 10, 1e-5f);
}

TEST(Mesh, CodeBuiltMeshGetsNormalsAndAppendKeepsIndices) {
  Mesh m;
  m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  m.triangles = {0, 1, 2};
  m.RecalculateNormals();
  EXPECT_NEAR(m.normals[0].y, 1, 1e-5f);  // clockwise seen from above faces up

  Mesh all;
  all.Append(m, Mat4::TRS({5, 0, 0}, Quat::Identity(), Vec3::One()));
  // The half turn about x flips the normal from up to down, which shows that normals are
  // transformed along with positions.
  all.Append(m, Mat4::TRS({0, 0, 5}, Quat::Euler(180, 0, 0), Vec3::One()), Color::Red());
  ASSERT_EQ(all.triangles.size(), 6u);
  // The second copy's index 0 moves past the three vertices already there.
  EXPECT_EQ(all.triangles[3], 3u);
  EXPECT_NEAR(all.vertices[0].x, 5, 1e-5f);
  EXPECT_NEAR(all.normals[3].y, -1, 1e-5f);
  ASSERT_EQ(all.colors.size(), 6u);
  // The first append named no colour, yet its vertices need entries once the second brings
  // colours.
  EXPECT_EQ(all.colors[0], Color::White());
  EXPECT_EQ(all.colors[4], Color::Red());
}

}  // namespace
