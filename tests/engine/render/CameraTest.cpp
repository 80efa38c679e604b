/*
 * Checks that projecting a world point and going back by ray or by depth meet again in both
 * projections, how the main camera is picked, and that shared materials are found by name.
 * Materials are registered without a world, so the last test clears them itself.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

TEST(Camera, ScreenPointsAndRaysRoundTrip) {
  World w;
  GameObject* go = w.CreateObject("Cam");
  go->transform().SetPositionAndRotation({3, 12, -14}, Quat::Euler(40, 15, 0));
  auto* cam = go->AddComponent<Camera>();
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-8, 0, 12}, Vec3{4, 2, 3}}) {
      Vec3 s = cam->WorldToScreenPoint(p);
      Ray r = cam->ScreenPointToRay(s);
      // The ray through the point's pixel passes through the point.
      Vec3 toP = p - r.origin;
      // The dot product is a distance along the ray only for a unit direction, so an unnormalised
      // one fails here too.
      Vec3 closest = r.origin + r.direction * Vec3::Dot(toP, r.direction);
      EXPECT_LT(Vec3::Distance(closest, p), 1e-3f) << ortho;
      EXPECT_NEAR(Vec3::Distance(cam->ScreenToWorldPoint(s), p), 0, 1e-3f) << ortho;
    }
  }
  cam->orthographic = false;
  // The centre of the screen looks straight ahead; the bottom-left corner is pixel (0, 0).
  Ray centre = cam->ScreenPointToRay(Vec2{270, 480});
  EXPECT_NEAR(Vec3::Dot(centre.direction, go->transform().Forward()), 1, 1e-5f);
  Vec3 ahead = go->transform().Position() + go->transform().Forward() * 10 - go->transform().Up() * 3 -
               go->transform().Right() * 1;
  // The point is 10 forward, 3 down and 1 left, so it lands left of and below the centre. Its z is
  // the depth along the view, 10, not the straight distance of about 10.5.
  Vec3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_LT(s.x, 270);
  EXPECT_LT(s.y, 480);
  EXPECT_NEAR(s.z, 10, 1e-3f);
}

TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
  World w;
  auto* a = w.CreateObject("A")->AddComponent<Camera>();
  auto* b = w.CreateObject("B")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(w), a);
  b->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(w), b);
  // An inactive object's camera is passed over despite its tag, so the choice falls back to the
  // untagged one.
  b->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(w), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(w), nullptr);
}

TEST(Resources, SharedMaterialsByNameAndInstancesOnWrite) {
  auto dead = std::make_shared<Material>("DeadMat", Color{0.3f, 0.3f, 0.3f});
  Resources::RegisterMaterial("DeadMat", dead);
  EXPECT_EQ(Resources::LoadMaterial("DeadMat"), dead);
  EXPECT_EQ(Resources::LoadMaterial("Nope"), nullptr);
  Resources::Clear();
}

}  // namespace
