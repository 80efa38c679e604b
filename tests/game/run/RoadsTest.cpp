// Every road played by the pilot at the first level that uses it: the master reaches the board alive,
// every cage opens, and the freed heroes stand on the board.
#include <gtest/gtest.h>

#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineProjector.h"
#include "game/board/MatchManager.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunAssembly.h"
#include "game/run/ZuboGate.h"
#include "game/run/ZuboMasterManager.h"
#include "tests/game/scene/MainSceneHarness.h"

using scenetest::MainSceneHarness;

namespace {

// A level and the name of the road it must load. The test checks the name, so a changed order of
// roads fails here and does not quietly play another road.
struct RoadCase {
  int level;
  const char* road;
};

class RoadsTest : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadsTest, ThePilotFinishesWithoutADeathAndOpensEveryCage) {
  MainSceneHarness h;
  // Without this the harness would skip the part under test. It must be set before Open.
  h.skipRun = false;
  h.WriteProfile(GetParam().level, {{"Hero_M_Lv1", 2, 0}});
  h.Open();
  ZuboMasterManager* master = ZuboMasterManager::Instance(*h.world);
  ASSERT_NE(master, nullptr);
  ASSERT_NE(MatchManager::Instance(*h.world)->currentRoad, nullptr);
  EXPECT_EQ(MatchManager::Instance(*h.world)->currentRoad->Name(), GetParam().road);
  RunAssembly::AddPilot(*master);
  // Stops at the goal, at a death or after 60 x 70 = 4200 frames. A master that gets stuck
  // therefore fails the success check below instead of hanging the test.
  for (int frames = 0; !master->isSuccessRun && !master->isDeath && frames < 60 * 70; ++frames) h.Step();
  int closed = 0, cages = 0;
  for (ZuboGate* g : h.world->FindObjectsOfType<ZuboGate>()) {
    ++cages;
    if (!g->isActive) {
      ++closed;
      // Does not stop the test, so one run reports each closed cage with its place on the road and
      // the balls it still needs.
      ADD_FAILURE() << "a cage at " << g->splineProjector->GetPercent() << " still needs " << g->Amount();
    }
  }
  ASSERT_FALSE(master->isDeath) << "fell at " << master->splineFollower->GetPercent();
  ASSERT_TRUE(master->isSuccessRun);
  // A road where no cage was found would pass the closed count of 0 without testing anything.
  EXPECT_GT(cages, 0);
  EXPECT_EQ(closed, 0) << "balls left " << master->NumZuboball();
  EXPECT_TRUE(master->soulPets.empty());
  // Prints details for a failed check above; with no lost pets the loop does nothing. Entries can
  // be null and are skipped.
  for (auto& soul : master->soulPets)
    if (soul) {
      const auto sample = master->splineFollower->spline()->Project(soul->transform().Position());
      const double len = master->splineFollower->spline()->CalculateLength();
      const engine::Vec3 local = soul->transform().Position() - sample.position;
      // The pet's offset from the road's centre line, projected onto the road's right direction in
      // the ground plane, gives its sideways position. That can be compared with the item spans
      // printed below.
      std::printf("pet lost at %.4f x %.2f\n", sample.percent, local.x * sample.right.x + local.z * sample.right.z);
      for (const auto& it : RoadLayout::Shared()->at(GetParam().road).items)
        if (it.Deadly() && std::abs(it.at - sample.percent) * len < 10) {
          // Positions on the road are fractions of its length, so the difference times the length
          // gives a distance. Deadly items less than 10 units away are listed as likely causes.
          float lo, hi;
          it.Span(lo, hi);
          std::printf("  kind %d x %.1f span %.1f..%.1f d %.1f\n", int(it.kind), it.x, lo, hi, (it.at - sample.percent) * len);
        }
    }
  // Gives the freed heroes time to take their places. The profile brings one hero, so more than
  // one on the board means that at least one came from a cage.
  h.Step(60);
  EXPECT_GT(MatchManager::Instance(*h.world)->herosInMatch.size(), 1u);
}

// The road's name becomes the test's suffix, so a failure names the road. Such names must be
// unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachRoad, RoadsTest,
                         ::testing::Values(RoadCase{1, "Road_Straight"}, RoadCase{2, "Road_Bend"},
                                           RoadCase{3, "Road_S"}, RoadCase{4, "Road_Zigzag"},
                                           RoadCase{5, "Road_Wave"}, RoadCase{6, "Road_Hook"},
                                           RoadCase{7, "Road_Long"}),
                         [](const auto& info) { return std::string(info.param.road); });

}  // namespace
