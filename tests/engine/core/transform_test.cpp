/*
 * Checks transform arithmetic through parenting, Euler angles, look-at and point conversion,
 * comparing vectors per component with a small tolerance. Together the expectations fix the axes:
 * forward is +z, and a positive turn about y carries it to +x.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, ParentingKeepsWorldOrLocal) {
  World world;
  Transform& parent = world.CreateObject("p")->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& a = world.CreateObject("a")->transform();
  a.SetPosition({10, 0, 5});
  a.SetParent(&parent, true);
  ExpectNear(a.Position(), {10, 0, 5});
  // World offset (0,0,5) turned back by 90° about y is (-5,0,0), and dividing by the parent's
  // scale 2 gives -2.5.
  ExpectNear(a.LocalPosition(), {-2.5f, 0, 0});
  Transform& b = world.CreateObject("b")->transform();
  b.SetLocalPosition({1, 0, 0});
  b.SetParent(&parent, false);
  ExpectNear(b.LocalPosition(), {1, 0, 0});
  ExpectNear(b.Position(), {10, 0, -2});  // +x turned 90° about y points to -z, scaled by 2
  // The child keeps its local values, so moving the parent shifts its world position.
  parent.SetPosition({0, 0, 0});
  ExpectNear(b.Position(), {0, 0, -2});
}

TEST(TransformTest, EulerDirectionsAndLookAt) {
  World world;
  Transform& t = world.CreateObject("t")->transform();
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.Forward(), {1, 0, 0});
  ExpectNear(t.Right(), {0, 0, -1});
  ExpectNear(t.EulerAngles(), {0, 90, 0}, 1e-3f);
  t.SetEulerAngles({30, 45, 10});
  ExpectNear(t.EulerAngles(), {30, 45, 10}, 1e-2f);
  t.SetPosition({1, 0, 1});
  t.LookAt(Vec3{1, 0, 5});
  ExpectNear(t.Forward(), {0, 0, 1});
  ExpectNear(t.InverseTransformPoint(t.TransformPoint({3, 4, 5})), {3, 4, 5});
}

TEST(TransformTest, ReparentingUnderOwnChildIsRefused) {
  World world;
  Transform& a = world.CreateObject("a")->transform();
  Transform& b = world.CreateObject("b", &a)->transform();
  // Accepting this would make a loop of parents; the call leaves both links as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
}
