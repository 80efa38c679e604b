#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/CameraController.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingCameraEffects.h"
#include "game/core/RecordingLooks.h"

namespace {

using namespace engine;

constexpr int kObstacles = 13;

// A camera at the origin looking at the master 12 units down the road, and an obstacle whose looks sit on a
// child of its collider, as the road builds them.
struct SeeThroughScene {
  World world;
  std::shared_ptr<Material> plain = std::make_shared<Material>("Plain");
  std::shared_ptr<Material> clear = std::make_shared<Material>("UnVisiable", Color{1, 1, 1, 0});
  CameraController* cam = nullptr;
  GameObject* obstacle = nullptr;
  MeshRenderer* looks = nullptr;
  RecordingCameraEffects* effects = nullptr;

  SeeThroughScene() {
    Resources::RegisterMaterial("UnVisiable", clear);
    PhysicsWorld::Attach(world);
    effects = &GameServices::Of(world).Use<RecordingCameraEffects>();
    GameServices::Of(world).Use<RecordingLooks>();  // the view is cleared only where looks are drawn
    GameObject* master = world.CreateObject("Master");
    master->transform().SetPosition({0, 0, 12});
    cam = world.CreateObject("Camera")->AddComponent<CameraController>();
    cam->zuboMaster = &master->transform();
    cam->Obs = LayerMask::Layer(kObstacles);
    cam->isUnVisual = true;
    obstacle = world.CreateObject("Blade");
    obstacle->SetLayer(kObstacles);
    obstacle->transform().SetPosition({0, 0, 6});
    auto* box = obstacle->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 1});
    box->SetIsTrigger(true);
    looks = world.CreateObject("Looks", &obstacle->transform())->AddComponent<MeshRenderer>(nullptr, plain);
  }
  void Step(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60);
  }
};

TEST(CameraSeeThrough, AnObstacleBetweenCameraAndMasterTurnsSeeThroughForThreeSeconds) {
  SeeThroughScene s;
  s.Step(0.1f);
  EXPECT_EQ(s.looks->SharedMaterial(), s.clear) << "the renderer on the collider's child is found";
  ASSERT_FALSE(s.effects->gateTexts.empty());
  EXPECT_EQ(s.effects->gateTexts.back().first, s.obstacle);
  EXPECT_FALSE(s.effects->gateTexts.back().second);

  // It moves out of the way: after its 3 s it gets its looks back and keeps them.
  s.obstacle->transform().SetPosition({8, 0, 6});
  s.Step(2.5f);
  EXPECT_EQ(s.looks->SharedMaterial(), s.clear);
  s.Step(1.0f);
  EXPECT_EQ(s.looks->SharedMaterial(), s.plain);
  EXPECT_TRUE(s.effects->gateTexts.back().second);
  s.Step(1.0f);
  EXPECT_EQ(s.looks->SharedMaterial(), s.plain);
}

TEST(CameraSeeThrough, ObstaclesOffTheMaskOrBehindTheMasterStayAsTheyAre) {
  for (Vec3 at : {Vec3{0, 0, 6}, Vec3{0, 0, 16}}) {
    SeeThroughScene s;
    if (at.z < 12) s.cam->Obs = LayerMask::Layer(kObstacles + 1);
    s.obstacle->transform().SetPosition(at);
    s.Step(0.5f);
    EXPECT_EQ(s.looks->SharedMaterial(), s.plain) << at.z;
  }
}

// A cage's look is a frame and bars beside it: both turn see-through and come back; the hero held inside
// keeps its looks.
TEST(CameraSeeThrough, ACageTurnsSeeThroughWholeButTheHeroInsideStaysAsItIs) {
  SeeThroughScene s;
  MeshRenderer* bars = s.world.CreateObject("Bars", &s.obstacle->transform())->AddComponent<MeshRenderer>(nullptr, s.plain);
  GameObject* spawn = s.world.CreateObject("Spawn0", &s.obstacle->transform());
  MeshRenderer* hero = s.world.CreateObject("Hero", &spawn->transform())->AddComponent<MeshRenderer>(nullptr, s.plain);
  s.Step(0.1f);
  EXPECT_EQ(s.looks->SharedMaterial(), s.clear);
  EXPECT_EQ(bars->SharedMaterial(), s.clear);
  EXPECT_EQ(hero->SharedMaterial(), s.plain);
  s.obstacle->transform().SetPosition({8, 0, 6});
  s.Step(3.5f);
  EXPECT_EQ(s.looks->SharedMaterial(), s.plain);
  EXPECT_EQ(bars->SharedMaterial(), s.plain);
}

}  // namespace
