// The run's rules in the real main scene (headless): throwing, releasing cages, pets dying, the goal with
// a full board, death and the one revive, moving parts freezing at the goal, and steering by drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationEventListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineProjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBot.h"
#include "game/art/UnitSkin.h"
#include "game/board/ChessCreater.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/run/Obstacle.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunPilot.h"
#include "game/run/RunnerCoin.h"
#include "game/run/RunnerKey.h"
#include "game/run/SmoothWave.h"
#include "game/run/ZuboGate.h"
#include "game/run/ZuboballBullet.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/ZuboMasterMovement.h"
#include "game/run/ZuboObstacles.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/LoseRunnerUIHandler.h"
#include "game/screens/SettingUIHandler.h"
#include "game/screens/UIScreen.h"
#include "game/services/GameUtils.h"
#include "game/services/PopupController.h"
#include "tests/game/scene/MainSceneHarness.h"

using scenetest::MainSceneHarness;

namespace {

class RunRulesTest : public ::testing::Test {
 protected:
  void Open(int level = 1, std::vector<std::tuple<std::string, int, int>> heroes = {{"Hero_M_Lv1", 2, 0}}) {
    h.skipRun = false;
    h.WriteProfile(level, heroes);
    h.Open();
    master = ZuboMasterManager::Instance(*h.world);
    ASSERT_NE(master, nullptr);
    ASSERT_NE(master->splineFollower->spline(), nullptr);
  }
  double Length() const { return master->splineFollower->spline()->CalculateLength(); }
  void JumpTo(double percent) {
    master->splineFollower->SetPercent(percent);
    master->camFollower->SetPercent(percent);
  }
  void Seconds(float s) { h.Step(static_cast<int>(s * 60 + 0.5f)); }
  std::vector<ZuboGate*> Gates() const {
    auto gates = h.world->FindObjectsOfType<ZuboGate>();
    std::sort(gates.begin(), gates.end(), [](ZuboGate* a, ZuboGate* b) {
      return a->splineProjector->GetPercent() < b->splineProjector->GetPercent();
    });
    return gates;
  }
  // A run-phase unit following the master.
  engine::GameObject* Pet(const std::string& name) {
    engine::GameObject* u = ChessCreater::Instance(*h.world)->CreateChessByName(name, master->transform().Position());
    master->MonsterToholder(u);
    return u;
  }

  MainSceneHarness h;
  ZuboMasterManager* master = nullptr;
};

TEST_F(RunRulesTest, ThrowingStopsWhenBallsOrHitsRunOutOrTheZoneIsLeft) {
  Open();
  engine::GameObject* target = h.world->CreateObject("Target");
  target->transform().SetPosition(master->transform().Position() + engine::Vec3{0, 2, 40});
  struct Case {
    int balls, amount;
    float leaveAfter;  // seconds in the zone; < 0 stays
    int thrown;
  };
  // The three ways to stop. Three balls against five hits run out at 3, and eight balls against
  // five hits stop at 5. Leaving after 0.3 seconds gives 2, the ball thrown on entry and one more.
  for (const Case& c : {Case{3, 5, -1, 3}, Case{8, 5, -1, 5}, Case{8, 5, 0.3f, 2}}) {
    master->SetNumZuboball(c.balls);
    master->OnEnterZuboGateResign(c.amount, target);
    EXPECT_EQ(master->NumZuboball(), c.balls - 1) << "the first ball leaves at once";
    if (c.leaveAfter >= 0) {
      Seconds(c.leaveAfter);
      master->OnExitZuboGateResign(target);
    }
    Seconds(3);
    EXPECT_EQ(c.balls - master->NumZuboball(), c.thrown) << c.balls << " balls, amount " << c.amount;
    // Leaves the zone so the next case starts outside it. In the last case this is a second exit.
    master->OnExitZuboGateResign(target);
  }
}

TEST_F(RunRulesTest, BallsHitTheCageAndItOpensOnlyOnceTheMasterHasPassedIt) {
  Open();
  ZuboGate* gate = Gates().front();
  const int caged = static_cast<int>(gate->monsters.size());
  ASSERT_GT(caged, 0);
  const double at = gate->splineProjector->GetPercent();
  JumpTo(at - 30.0 / Length());
  // Each ball that strikes lowers the counter by one: one ball short of it leaves 1.
  const int needed = gate->Amount();
  ASSERT_GE(needed, 2);
  master->SetNumZuboball(needed - 1);
  master->OnEnterZuboGateResign(needed, gate->target);
  Seconds(0.3f * needed + 1.5f);
  EXPECT_EQ(gate->Amount(), 1);
  master->OnExitZuboGateResign(gate->target);
  master->SetNumZuboball(1);
  master->OnEnterZuboGateResign(gate->Amount(), gate->target);
  Seconds(1.5f);
  EXPECT_EQ(gate->Amount(), 0);
  EXPECT_FALSE(gate->isActive) << "the master has not passed it";
  EXPECT_TRUE(master->pets.empty());
  JumpTo(at + 2.0 / Length());
  h.Step(3);
  EXPECT_TRUE(gate->isActive);
  EXPECT_EQ(static_cast<int>(master->pets.size()), caged);
  master->GetComponent<ZuboMasterMovement>()->StartRun();
  h.Step(90);
  engine::GameObject* pet = master->pets[0].Get();
  // A tenth of the way each physics step: at run speed a pet trails its slot by about five units...
  EXPECT_LT((pet->transform().Position() - master->PetSpot(0)).Length(), 6.0f) << "the freed hero trots behind";
  master->PauseMove(true);
  h.Step(60);
  // ...and closes up when the master stands.
  EXPECT_LT((pet->transform().Position() - master->PetSpot(0)).Length(), 0.05f);
}

// The ring hands out a ball that may still fly: the throw's push adds to the speed it has.
TEST_F(RunRulesTest, AThrowPushesTheBallOnTopOfItsSpeed) {
  Open();
  ObjectPoolerManager* pool = ObjectPoolerManager::Instance(*h.world);
  engine::GameObject* go = pool->GetObject(pool->BallBullet);
  ASSERT_NE(go, nullptr);
  auto* rb = go->GetComponent<engine::Rigidbody>();
  const engine::Vec3 from = master->transform().Position() + engine::Vec3{0, 30, 0};  // clear of the gates
  go->transform().SetPosition(from);
  rb->SetVelocity({5, 0, 0});
  go->GetComponent<ZuboballBullet>()->Throw(from + engine::Vec3{0, 0, 40});
  h.Step();
  EXPECT_NEAR(rb->Velocity().x, 5.0f, 0.01f);
  EXPECT_GT(rb->Velocity().z, 10.0f);
}

TEST_F(RunRulesTest, APetKilledOnTheRoadLeavesTheFormationAndNeverReachesTheBoard) {
  Open();
  engine::GameObject* a = Pet("Hero_M_Lv1");
  engine::GameObject* b = Pet("Hero_R_Lv1");
  h.Step(30);
  auto* saw = h.world->CreateObject("Saw")->AddComponent<ZuboObstacles>();
  // Calls the trigger by hand, so the result does not depend on the pet touching the saw in the
  // physics.
  saw->OnTrigger(*a);
  ASSERT_EQ(master->pets.size(), 1u);
  EXPECT_EQ(master->pets[0].Get(), b);
  EXPECT_EQ(master->soulPets.size(), 1u);
  EXPECT_FALSE(master->isDeath);
  h.Step(60);
  // b closes up into slot 0.
  EXPECT_LT((b->transform().Position() - master->PetSpot(0)).Length(), 0.5f);
  // Taken after the death and before the goal, so the expected increase of one can only be the
  // surviving pet.
  const size_t before = h.Board().herosInMatch.size();
  master->OnToGoal();
  h.Step(60);
  EXPECT_EQ(h.Board().herosInMatch.size(), before + 1);
  EXPECT_EQ(b->GetComponent<CharacterStats>()->inGrid, true);
  EXPECT_EQ(a->GetComponent<CharacterStats>()->inGrid, false);
}

// However long the tail of pets, and wherever the master steers, the camera shows every pet whole: inside
// the frame's sides, above the banner ad's strip at the bottom (150 of the screen's 1920 units), and none
// so near that it dwarfs the master; the master stays in view. In a tall phone window and a wide desktop one.
TEST_F(RunRulesTest, TheCameraShowsEveryPetWholeAboveTheBanner) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 960}, Size{1280, 720}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    h.screenWidth = size.w;
    h.screenHeight = size.h;
    h.drawn = true;  // the camera frames the run only where it is seen
    Open();
    auto* movement = master->GetComponent<ZuboMasterMovement>();
    movement->StartRun();
    for (int pets : {3, 9})
      for (float steer : {-1.0f, 1.0f, 0.0f}) {
        while (static_cast<int>(master->pets.size()) < pets) Pet(master->pets.size() % 2 ? "Hero_R_Lv1" : "Hero_M_Lv3");
        // A quick swerve: the pets lag behind their slots on the far side.
        for (int i = 0; i < 30; ++i) {
          movement->SteerTowards(steer * movement->maxHorizonOffset);
          h.Step();
        }
        Seconds(0.3f);
        ASSERT_FALSE(master->isDeath);
        const engine::Camera* cam = engine::Camera::Main(*h.world);
        // Where a unit shows in the frame (0..1): x0, x1, y0, y1; its body alone, or with its level badge.
        auto frame = [&](engine::GameObject& unit, bool withBadge) {
          std::array<float, 4> f{1, 0, 1, 0};
          for (engine::Renderer* r : unit.GetComponentsInChildren<engine::Renderer>()) {
            const bool body = dynamic_cast<engine::MeshRenderer*>(r) != nullptr;
            if (!body && !(withBadge && dynamic_cast<engine::Billboard*>(r))) continue;
            const engine::Bounds b = r->WorldBounds();
            for (int k = 0; k < 8; ++k) {
              const engine::Vec3 c = b.center + engine::Vec3{k & 1 ? b.extents.x : -b.extents.x,
                                                             k & 2 ? b.extents.y : -b.extents.y,
                                                             k & 4 ? b.extents.z : -b.extents.z};
              const engine::Vec3 vp = cam->WorldToViewportPoint(c);
              f = {std::min(f[0], vp.x), std::max(f[1], vp.x), std::min(f[2], vp.y), std::max(f[3], vp.y)};
            }
          }
          return f;
        };
        const auto lead = frame(master->gameObject(), false);
        for (const auto& pet : master->pets) {
          const auto [x0, x1, y0, y1] = frame(*pet.Get(), true);
          const auto body = frame(*pet.Get(), false);
          const std::string at = std::to_string(pets) + " pets, steered " + std::to_string(steer);
          EXPECT_GT(y0, 150.0f / 1920) << at << ": into the banner";
          EXPECT_GT(x0, 0.0f) << at << ": cut by the left edge";
          EXPECT_LT(x1, 1.0f) << at << ": cut by the right edge";
          EXPECT_LT(body[3] - body[2], 1.7f * (lead[3] - lead[2])) << at << ": so near it dwarfs the master";
        }
        const engine::Vec3 head = cam->WorldToViewportPoint(master->transform().Position() + engine::Vec3{0, 3, 0});
        EXPECT_LT(head.y, 0.85f) << pets << " pets";
      }
  }
}

// A unit coming near the main camera fades out rather than fill the view as a cut-off blob: whole from 8
// units away, gone at 4.5, and whole again once it is back.
TEST_F(RunRulesTest, APetNearTheCameraFadesOutAndBackIn) {
  h.drawn = true;  // the fade is a look
  Open();
  // A unit of the road (a pet would walk back to its slot behind the master).
  engine::GameObject* pet = ChessCreater::Instance(*h.world)->CreateChessByName("Hero_M_Lv1", master->transform().Position());
  auto* skin = pet->GetComponentInChildren<UnitSkin>();
  ASSERT_NE(skin, nullptr);
  const engine::Transform& cam = engine::Camera::Main(*h.world)->transform();
  struct Case {
    float distance, low, high;
  };
  for (Case c : {Case{12, 1, 1}, Case{6.25f, 0.2f, 0.8f}, Case{3, 0, 0}, Case{20, 1, 1}}) {
    pet->transform().SetPosition(cam.Position() + cam.Forward() * c.distance);
    h.Step();
    EXPECT_GE(skin->Alpha(), c.low) << c.distance << " units away";
    EXPECT_LE(skin->Alpha(), c.high) << c.distance << " units away: " << skin->Alpha();
  }
}

TEST_F(RunRulesTest, AtTheGoalWithAFullBoardTheExtraPetsBecomeFreePurchasesOfTheirType) {
  std::vector<std::tuple<std::string, int, int>> full;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) full.emplace_back("Hero_M_Lv1", x, y);
  // Drops the cell at column 4, row 2, leaving 14 heroes.
  full.pop_back();  // one cell left
  Open(2, full);
  Pet("Hero_R_Lv1");  // takes the last cell
  Pet("Hero_M_Lv2");
  Pet("Hero_R_Lv2");
  Pet("Hero_R_Lv1");
  master->OnToGoal();
  h.Step(60);
  // The first pet fills the fifteenth cell, so the order of the Pet calls matters. Of the three
  // left over, the Hero_M unit becomes a free warrior and the two Hero_R units become free
  // archers.
  EXPECT_EQ(master->numFreeWarrior, 1);
  EXPECT_EQ(master->numFreeArcher, 2);
  const UserData saved = GameUtility::LoadPlayerData();
  EXPECT_EQ(saved.numFreeWarrior, 1);
  EXPECT_EQ(saved.numFreeArcher, 2);
  EXPECT_EQ(h.Board().herosInMatch.size(), 15u);
}

TEST_F(RunRulesTest, DeathAndTheOneReviveAtTheLastCheckpoint) {
  Open();
  engine::GameObject* pet = Pet("Hero_M_Lv1");
  const auto& road = RoadLayout::Shared()->at(MatchManager::Instance(*h.world)->currentRoad->Name());
  ASSERT_FALSE(road.checkpoints.empty());
  master->GetComponent<ZuboMasterMovement>()->StartRun();
  JumpTo(road.checkpoints[0] - 2.0 / Length());
  h.Step(10);
  ASSERT_EQ(master->revivePos.size(), 1u) << "the checkpoint was crossed";
  h.Step(30);
  master->splineFollower->motion.offset.x = 3;
  const engine::Vec3 before = master->transform().Position();
  ZuboMasterManager::OnZuboMasterTriggerObstacle(*h.world).Raise();
  EXPECT_TRUE(master->isDeath);
  EXPECT_FALSE(master->GetComponent<ZuboMasterMovement>()->started);
  Seconds(0.9f);
  EXPECT_NEAR((master->transform().Position() - before).Length(), 7.0f, 0.05f) << "knocked back 7 units";
  UIScreen* lose = GamePlayUIController::Instance(*h.world)->loseRunnerUIHandler;
  ASSERT_NE(lose, nullptr);
  EXPECT_FALSE(lose->gameObject().ActiveInHierarchy()) << "the lose screen waits for the fall";
  Seconds(0.8f);
  EXPECT_TRUE(lose->gameObject().ActiveInHierarchy());

  ASSERT_TRUE(master->CanRevive());
  master->Revive();
  EXPECT_FALSE(master->isDeath);
  EXPECT_DOUBLE_EQ(master->splineFollower->GetPercent(), master->revivePos.back());
  EXPECT_EQ(master->splineFollower->motion.offset.x, 0);
  EXPECT_LT((pet->transform().Position() - master->PetSpot(0)).Length(), 0.01f);
  const double at = master->splineFollower->GetPercent();
  h.Step(30);
  EXPECT_DOUBLE_EQ(master->splineFollower->GetPercent(), at) << "waits for a new touch";

  master->GetComponent<ZuboMasterMovement>()->StartRun();
  h.Step(5);
  ZuboMasterManager::OnZuboMasterTriggerObstacle(*h.world).Raise();
  EXPECT_FALSE(master->CanRevive()) << "one revive per level";
}

TEST_F(RunRulesTest, EveryMovingPartStandsStillAfterTheGoal) {
  h.drawn = true;  // the waves bob only where they are seen
  Open(7);  // the long road has every kind
  h.Step(30);
  auto moving = h.world->FindObjectsOfType<Obstacle>();
  auto waves = h.world->FindObjectsOfType<SmoothWave>();
  ASSERT_FALSE(moving.empty());
  ASSERT_FALSE(waves.empty());
  master->OnToGoal();
  std::vector<engine::Vec3> pos;
  std::vector<engine::Quat> rot;
  for (auto* o : moving) pos.push_back(o->transform().Position()), rot.push_back(o->transform().Rotation());
  for (auto* w : waves) pos.push_back(w->transform().Position());
  h.Step(40);
  size_t k = 0;
  for (auto* o : moving) {
    EXPECT_EQ(o->transform().Position(), pos[k]);
    const engine::Quat q = o->transform().Rotation();
    EXPECT_NEAR(std::fabs(q.x * rot[k].x + q.y * rot[k].y + q.z * rot[k].z + q.w * rot[k].w), 1.0f, 1e-5f);
    ++k;
  }
  for (auto* w : waves) EXPECT_EQ(w->transform().Position(), pos[k++]);
}

// The same share of the screen steers alike in a small window and on a phone-sized screen: a drag is
// counted in pixels of a 1080-wide screen (0.0255 road units each).
TEST_F(RunRulesTest, DraggingSteersWithinTheRoadAndReversingAnswersAtOnce) {
  std::vector<float> reached;
  for (const int width : {540, 1080}) {
    SCOPED_TRACE(width);
    h.screenWidth = width;
    h.screenHeight = width * 16 / 9;
    Open();
    const float scale = width / 540.0f;  // window pixels per pixel of the 540 layout below
    auto* movement = master->GetComponent<ZuboMasterMovement>();
    const engine::Vec2 start{270 * scale, 400 * scale};
    engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Began, start);
    h.Step();
    engine::Vec2 p = start;
    auto moveTo = [&](float x, int frames) {
      for (int i = 0; i < frames; ++i) {
        p.x += (x - p.x) / static_cast<float>(frames - i);
        engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Moved, p);
        h.Step();
      }
    };
    moveTo(start.x + 100 * scale, 10);
    EXPECT_TRUE(movement->started) << "the first drag starts the run";
    EXPECT_TRUE(master->isRunning);
    h.Step(1);
    // The joystick's first non-zero frame anchors the drag, a few pixels from where the finger landed.
    const float anchored = movement->initialTouch->position.x;
    for (int i = 0; i < 40; ++i) {
      engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Moved, p);
      h.Step();
    }
    EXPECT_NEAR(movement->Offset(), (p.x - anchored) / width * 1080 * 0.0255f, 0.05f);
    reached.push_back(movement->Offset());
    moveTo(start.x + 60 * scale, 4);  // back the other way: re-anchored, so the master turns at once
    const float turnedAt = movement->Offset();
    h.Step(10);
    EXPECT_LT(movement->Offset(), turnedAt);
    moveTo(start.x + 2000 * scale, 30);
    h.Step(40);
    EXPECT_LE(movement->Offset(), 7.5f);
    EXPECT_GT(movement->Offset(), 7.3f);
    engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Ended, p);
    h.Step(2);
    const float released = movement->Offset();
    h.Step(30);
    EXPECT_FLOAT_EQ(movement->Offset(), released) << "the master stays where it was let go";
  }
  ASSERT_EQ(reached.size(), 2u);
  EXPECT_NEAR(reached[0], reached[1], 0.05f) << "as far at either size";
  EXPECT_GT(reached[0], 4.0f);
}

// "TAP TO PLAY" means a tap: down and up on the text without moving starts the run, at the level's start
// and, at the same place, after a revive.
TEST_F(RunRulesTest, ATapOnTapToPlayStartsTheRunAndAgainAfterARevive) {
  Open();
  auto* movement = master->GetComponent<ZuboMasterMovement>();
  engine::GameObject* text = engine::ui::UiBot::FindUiObject(*h.world, "TapToPlay");
  ASSERT_NE(text, nullptr);
  auto* rt = text->GetComponent<engine::ui::RectTransform>();
  const engine::Vec2 centre = rt->LocalToScreen().Apply(rt->LocalRect().Center());
  auto tapToPlay = [&] {
    engine::Input::Of(*h.world).InjectTap(centre);
    h.Step(3);
  };
  h.Step(30);
  const double at = master->splineFollower->GetPercent();
  EXPECT_FALSE(movement->started);
  tapToPlay();
  EXPECT_TRUE(movement->started);
  EXPECT_TRUE(master->isRunning);
  h.Step(30);
  EXPECT_GT(master->splineFollower->GetPercent(), at);
  const auto& road = RoadLayout::Shared()->at(MatchManager::Instance(*h.world)->currentRoad->Name());
  JumpTo(road.checkpoints[0] - 2.0 / Length());
  h.Step(10);
  ZuboMasterManager::OnZuboMasterTriggerObstacle(*h.world).Raise();
  Seconds(3);
  auto* lose = dynamic_cast<LoseRunnerUIHandler*>(GamePlayUIController::Instance(*h.world)->loseRunnerUIHandler);
  ASSERT_TRUE(lose && lose->IsOpen());
  lose->OnSuccessRewardAds();  // the revive's advertisement watched to its end
  Seconds(1);
  const double revivedAt = master->splineFollower->GetPercent();
  EXPECT_FALSE(movement->started);
  ASSERT_TRUE(master->isRunning && !master->isDeath);
  tapToPlay();
  EXPECT_TRUE(movement->started);
  h.Step(30);
  EXPECT_GT(master->splineFollower->GetPercent(), revivedAt);
}

// A popup that opens over a run under way (the rating, the bonus pack) holds the road until it closes.
TEST_F(RunRulesTest, ThePopupsThatOpenOverTheRunHoldItUntilTheyClose) {
  for (const char* popup : {"rating", "bonus pack"}) {
    SCOPED_TRACE(popup);
    Open();
    master->GetComponent<ZuboMasterMovement>()->StartRun();
    Seconds(0.5f);
    GamePlayUIController& router = *GamePlayUIController::Instance(*h.world);
    PopupController* rate = nullptr;
    if (std::string(popup) == "rating") rate = GameUtils::ShowDialog(*h.world, PopupType::RATE);
    else router.BonusPackUiOpen();
    h.Step(2);
    const double at = master->splineFollower->GetPercent();
    Seconds(1);
    EXPECT_DOUBLE_EQ(master->splineFollower->GetPercent(), at) << "the road waits under the popup";
    if (rate) rate->OnClose();
    else router.bonusPackUIHandler->TurnOff();
    Seconds(1);
    EXPECT_GT(master->splineFollower->GetPercent(), at) << "and goes on once it has closed";
  }
}

// A finger on the joystick that follows the pilot's choice of lane, through injected drags.
TEST_F(RunRulesTest, AScriptedRunOfDragsReachesTheGoalWithTheFreedPetsOnTheBoard) {
  Open();
  auto* movement = master->GetComponent<ZuboMasterMovement>();
  auto* pilot = master->gameObject().AddComponent<RunPilot>();
  pilot->movement = movement;
  pilot->SetEnabled(false);
  pilot->layout = &RoadLayout::Shared()->at(MatchManager::Instance(*h.world)->currentRoad->Name());
  // The finger lands at the left edge and the drag is anchored well away from it, so the finger never
  // comes back over the joystick's centre (where it reads 0).
  const engine::Vec2 start{20, 400};
  engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Began, start);
  h.Step();
  engine::Vec2 p = start + engine::Vec2{200, 0};
  const size_t before = h.Board().herosInMatch.size();
  int caged = 0;
  for (ZuboGate* g : Gates()) caged += static_cast<int>(g->monsters.size());
  for (int f = 0; f < 60 * 60 && !master->isSuccessRun && !master->isDeath; ++f) {
    if (movement->initialTouch) {
      const float want = pilot->ChooseLane();
      float x = movement->initialTouch->position.x + (want - movement->currentX) / (0.0255f * movement->ReferencePixelsPerPixel());
      p.x = x;
    }
    engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Moved, p);
    h.Step();
  }
  ASSERT_FALSE(master->isDeath);
  ASSERT_TRUE(master->isSuccessRun);
  h.Step(60);
  EXPECT_EQ(h.Board().herosInMatch.size(), before + caged);
}

// The clip events that reach the master's model (its listener plays them as footstep sounds).
class HeardSteps : public engine::Component, public engine::AnimationEventListener {
 public:
  void OnAnimationEvent(const engine::AnimationEvent& e) override { names.emplace_back(e.name); }
  std::vector<std::string> names;
};

// The master's fall is felt only with vibration on; while it runs its footsteps are heard.
TEST_F(RunRulesTest, TheFallIsFeltThroughTheVibrationSettingAndTheRunIsHeardInFootsteps) {
  for (bool vibrate : {true, false}) {
    Open();
    GameManager::Instance(*h.world)->GetUserData().vibrateOn = vibrate;
    auto* steps = master->transform().Find("Visual")->gameObject().AddComponent<HeardSteps>();
    master->GetComponent<ZuboMasterMovement>()->StartRun();
    Seconds(1);
    EXPECT_GE(std::count(steps->names.begin(), steps->names.end(), "OnFootStep1"), 2) << vibrate;
    EXPECT_GE(std::count(steps->names.begin(), steps->names.end(), "OnFootStep2"), 2) << vibrate;
    h.felt.clear();
    ZuboMasterManager::OnZuboMasterTriggerObstacle(*h.world).Raise();
    Seconds(0.5f);
    EXPECT_EQ(std::count(h.felt.begin(), h.felt.end(), Haptic::MasterDeath), vibrate ? 1 : 0) << vibrate;
  }
}

// Settings from the run's HUD: the run stands while they are open, resume runs on; after a revive the
// master keeps waiting for its touch when they close.
TEST_F(RunRulesTest, SettingsDuringTheRunPauseItAndResumeContinuesIt) {
  Open();
  auto* movement = master->GetComponent<ZuboMasterMovement>();
  auto* settings = dynamic_cast<SettingUIHandler*>(GamePlayUIController::Instance(*h.world)->settingUIHandler);
  ASSERT_NE(settings, nullptr);
  movement->StartRun();
  Seconds(0.5f);
  ASSERT_TRUE(engine::ui::UiBot::Press(*h.world, "RunSettingBtn"));
  Seconds(0.6f);
  ASSERT_TRUE(settings->IsOpen());
  EXPECT_TRUE(settings->btnHolder->ActiveInHierarchy()) << "resume and restart during the run";
  const double paused = master->splineFollower->GetPercent();
  Seconds(1);
  EXPECT_DOUBLE_EQ(master->splineFollower->GetPercent(), paused);
  ASSERT_TRUE(engine::ui::UiBot::Press(*h.world, "ResumeBtn"));
  Seconds(0.5f);
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_GT(master->splineFollower->GetPercent(), paused + 5.0 / Length());

  const auto& road = RoadLayout::Shared()->at(MatchManager::Instance(*h.world)->currentRoad->Name());
  JumpTo(road.checkpoints[0] - 2.0 / Length());
  h.Step(10);
  ASSERT_FALSE(master->revivePos.empty());
  ZuboMasterManager::OnZuboMasterTriggerObstacle(*h.world).Raise();
  Seconds(2);
  master->Revive();
  settings->TurnOn();
  Seconds(0.6f);
  settings->CloseBtn();
  Seconds(1);
  EXPECT_DOUBLE_EQ(master->splineFollower->GetPercent(), master->revivePos.back()) << "still waits for a touch";
}

// The settings slider's sensitivity reaches the steering: the same drag moves a more sensitive master
// farther sideways.
TEST_F(RunRulesTest, SteeringSensitivityFromTheSettingsSliderScalesTheDrag) {
  std::vector<float> offsets;
  for (float sensitivity : {0.2f, 1.0f}) {
    Open();
    auto* settings = dynamic_cast<SettingUIHandler*>(GamePlayUIController::Instance(*h.world)->settingUIHandler);
    ASSERT_NE(settings, nullptr);
    settings->senciSlider->SetValue(sensitivity);
    ASSERT_FLOAT_EQ(GameManager::Instance(*h.world)->GetUserData().sensitivity, sensitivity);
    auto* movement = master->GetComponent<ZuboMasterMovement>();
    engine::Vec2 p{270, 400};
    engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Began, p);
    h.Step();
    for (int i = 0; i < 10; ++i) {
      p.x += 8;
      engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Moved, p);
      h.Step();
    }
    const float anchored = movement->initialTouch->position.x;
    for (int i = 0; i < 60; ++i) {
      engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Moved, p);
      h.Step();
    }
    EXPECT_NEAR(movement->Offset(),
                (p.x - anchored) * movement->ReferencePixelsPerPixel() * ZuboMasterMovement::UnitsPerPixel(sensitivity), 0.05f);
    offsets.push_back(movement->Offset());
    engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Ended, p);
    h.Step();
  }
  EXPECT_GT(offsets[1], offsets[0] * 1.4f);
}

// A key on the road adds one key, up to 3, once however many touch it in the frame.
TEST_F(RunRulesTest, AKeyAddsOneKeyUpToThree) {
  Open();
  GameManager* gm = GameManager::Instance(*h.world);
  for (const auto& [had, has] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 3}}) {
    gm->SetNumKey(had);
    engine::GameObject* go = h.world->CreateObject("TestKey");
    auto* key = go->AddComponent<RunnerKey>();
    h.Step();
    key->OnTrigger(master->gameObject());
    key->OnTrigger(master->gameObject());  // a pet in the same frame
    h.Step();
    EXPECT_EQ(gm->NumKey(), has) << had << " keys before";
    EXPECT_EQ(h.world->Find("TestKey"), nullptr) << "the key is gone";
  }
}

TEST(RunPickups, ACoinPaysAThirtyFifthOfTheWarriorsPriceRoundedHalfToEven) {
  struct Case {
    double price, pays;
  };
  // For example 200 / 35 is 5.71 and pays 6, and 400 / 35 is 11.43 and pays 11. The other three
  // prices divide evenly.
  for (const Case& c : {Case{200, 6}, Case{400, 11}, Case{875, 25}, Case{2625, 75}, Case{1925, 55}})
    EXPECT_EQ(RunnerCoin::Payment(c.price), c.pays) << c.price;
  EXPECT_EQ(RunnerCoin::Payment(52.5), 2);  // 1.5 rounds to 2
  EXPECT_EQ(RunnerCoin::Payment(87.5), 2);  // 2.5 rounds to 2
}

}  // namespace

namespace {

TEST_F(RunRulesTest, WaveDecorationsTopOutAQuarterSecondApartAndKeepTheLag) {
  h.drawn = true;
  Open();
  std::vector<SmoothWave*> waves;
  for (int k = 0; k < 5; ++k) {
    engine::GameObject* go = h.world->CreateObject("Wave" + std::to_string(k));
    go->transform().SetPosition({static_cast<float>(k), 10, 0});
    auto* w = go->AddComponent<SmoothWave>();
    w->waveLayer = k;
    waves.push_back(w);
  }
  // The top of each sweep: the moment a wave stops rising (or resting) and starts down.
  std::vector<std::vector<float>> tops(5);
  std::vector<float> last(5, 10);
  std::vector<bool> falling(5, false);
  // Game time: the level runs at the speed button's time scale.
  const double t0 = engine::Time::Of(*h.world).Elapsed();
  float t = 0;
  for (int f = 0; f < 60 * 5; ++f) {
    h.Step();  // the first step runs Start
    t = static_cast<float>(engine::Time::Of(*h.world).Elapsed() - t0);
    for (size_t k = 0; k < 5; ++k) {
      const float y = waves[k]->transform().Position().y;
      const bool down = y < last[k] - 1e-5f;
      if (down && !falling[k] && last[k] > 11.99f) tops[k].push_back(t - engine::Time::Of(*h.world).DeltaTime());
      falling[k] = down;
      last[k] = y;
    }
  }
  for (int k = 0; k < 5; ++k) {
    ASSERT_GE(tops[static_cast<size_t>(k)].size(), 2u) << k;
    EXPECT_NEAR(tops[static_cast<size_t>(k)][0], 0.25f * k, 0.04f) << k;
    EXPECT_NEAR(tops[static_cast<size_t>(k)][1] - tops[static_cast<size_t>(k)][0], 2.0f, 0.04f) << k;
  }
}

}  // namespace
