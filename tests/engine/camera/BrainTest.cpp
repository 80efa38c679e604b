/*
 * Runs virtual cameras and a camera brain in a world and checks the pose that the real camera ends
 * up with. Each test creates virtual cameras that follow and look at one target, steps the world
 * at 60 frames a second, and reads the brain's state and the camera's transform. Choice by
 * priority, blending, damping and noise are covered in turn.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class BrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = world.CreateObject("Main Camera");
    camera = cam->AddComponent<Camera>();
    brain = cam->AddComponent<CameraBrain>();
    target = &world.CreateObject("Target")->transform();
  }
  // Damping is zero here, so the virtual camera reaches target plus offset in a single frame;
  // tests that need lag set it afterwards.
  VirtualCamera* MakeVcam(const char* name, int priority, Vec3 offset) {
    auto* v = world.CreateObject(name)->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->followOffset = offset;
    v->followDamping = {0, 0, 0};
    v->lookAtDamping = 0;
    v->SetFollow(target);
    v->SetLookAt(target);
    return v;
  }
  Vec3 CamPos() const { return camera->transform().Position(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
  }

  World world;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  Transform* target = nullptr;
};

TEST_F(BrainTest, HighestPriorityIsLiveAndAimsAtTheTarget) {
  auto* low = MakeVcam("Low", 5, {0, 5, -10});
  auto* high = MakeVcam("High", 20, {0, 10, -4});
  low->lens.fieldOfView = 40;
  high->lens.fieldOfView = 50;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), high);
  EXPECT_FALSE(brain->IsBlending());  // the first camera cuts in
  EXPECT_NEAR(Vec3::Distance(CamPos(), {0, 10, -4}), 0, 1e-4f);
  Vec3 toTarget = (target->Position() - CamPos()).Normalized();
  // A dot product of 1 between unit vectors means that the camera faces the target exactly.
  EXPECT_NEAR(Vec3::Dot(camera->transform().Forward(), toTarget), 1, 1e-4f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
}

TEST_F(BrainTest, PriorityChangeBlendsEaseInOutOverTheBlendTime) {
  auto* a = MakeVcam("A", 10, {0, 0, -10});
  auto* b = MakeVcam("B", 5, {10, 0, -10});
  brain->defaultBlend = {BlendStyle::EaseInOut, 1.0f};
  Frames(1);
  ASSERT_EQ(brain->ActiveVirtualCamera(), a);
  b->priority = 30;
  Frames(1);  // blend starts (weight at 1/60 s)
  EXPECT_TRUE(brain->IsBlending());
  // With the frame above this makes 30 frames, or 0.5 s of the 1 s blend: weight 0.5, so x is
  // halfway between 0 and 10.
  Frames(29);  // 0.5 s in: ease in-out is half way
  EXPECT_NEAR(brain->BlendWeight(), 0.5f, 0.02f);
  EXPECT_NEAR(CamPos().x, 5, 0.3f);
  // 61 frames in total, one more than the blend needs.
  Frames(31);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CamPos().x, 10, 1e-3f);

  // A cut for this pair by name.
  brain->customBlends.push_back({"B", CameraBrain::kAnyCamera, {BlendStyle::Cut, 0}});
  // Disabling B removes it from the choice despite its priority of 30, so A takes over.
  b->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CamPos().x, 0, 1e-3f);
}

TEST_F(BrainTest, FollowDampingLagsThenCatchesUp) {
  auto* v = MakeVcam("V", 10, {0, 4, -8});
  v->followDamping = {0.5f, 0.5f, 0.5f};
  // The first frame settles the camera at its offset before the target jumps, so the lag measured
  // is from the jump alone.
  Frames(1);
  target->SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_GT(CamPos().x, 0.1f);
  EXPECT_LT(CamPos().x, 2.0f);
  Frames(60);
  EXPECT_NEAR(CamPos().x, 10, 0.05f);
}

TEST_F(BrainTest, NoiseGainShakesAndZeroGainIsStill) {
  auto* v = MakeVcam("V", 10, {0, 4, -8});
  Frames(2);
  Vec3 rest = CamPos();
  Quat restRot = camera->transform().Rotation();
  v->Noise()->amplitudeGain = 7;
  float maxMove = 0, maxTurn = 0;
  // Noise can pass near its rest pose on a given frame, so the largest deviation over 0.3 s is
  // taken.
  for (int i = 0; i < 18; ++i) {
    Frames(1);
    maxMove = std::max(maxMove, Vec3::Distance(CamPos(), rest));
    maxTurn = std::max(maxTurn, Quat::Angle(camera->transform().Rotation(), restRot));
  }
  EXPECT_GT(maxMove, 0.05f);
  EXPECT_GT(maxTurn, 0.5f);
  EXPECT_LT(maxTurn, 10.0f);  // a shake, not a spin
  v->Noise()->amplitudeGain = 0;
  Frames(1);
  // The offset must not build up in the camera's pose: with no gain it is back at rest within one
  // frame.
  EXPECT_NEAR(Vec3::Distance(CamPos(), rest), 0, 1e-4f);
}

}  // namespace
