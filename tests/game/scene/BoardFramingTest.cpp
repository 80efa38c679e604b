// What the board camera shows in a tall phone window and a wide desktop one: the whole board clear of the
// button columns beside it, and the master behind the monsters clear of the map label above.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBot.h"
#include "game/art/ArenaArt.h"
#include "game/board/MatchManager.h"
#include "tests/game/scene/MainSceneHarness.h"

using scenetest::MainSceneHarness;

namespace {

struct Window {
  int w, h;
};

class BoardFramingTest : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    h.screenWidth = GetParam().w;
    h.screenHeight = GetParam().h;
    h.drawn = true;
  }

  void OpenAt(int level) {
    h.WriteProfile(level, {{"Hero_M_Lv1", 2, 0}});
    h.Open();
    h.Step(60);  // the board's screens settled
  }
  engine::ui::Rect ScreenRect(const std::string& name) {
    engine::GameObject* go = engine::ui::UiBot::FindUiObject(*h.world, name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->GetComponent<engine::ui::RectTransform>()->ScreenRect() : engine::ui::Rect{};
  }
  engine::Vec2 OnScreen(engine::Vec3 p) {
    const engine::Vec3 s = engine::Camera::Main(*h.world)->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  MainSceneHarness h;
};

TEST_P(BoardFramingTest, TheBoardsCellsClearTheButtonColumns) {
  OpenAt(4);
  float left = 0, right = static_cast<float>(GetParam().w);
  for (const char* name : {"DailyRewardBtn", "SpinBtn", "RewardWeekBtn", "DictionaryBtn"}) {
    const engine::ui::Rect r = ScreenRect(name);
    left = std::max(left, r.x + r.width);
  }
  for (const char* name : {"RewardAdsBtn"}) right = std::min(right, ScreenRect(name).x);
  // The outer edges of the outer columns' cells, on the ground, from the nearest row to the farthest.
  const float half = ArenaArt::kCell * 0.5f;
  for (int y = 0; y < 7; ++y)
    for (float dz : {-half, half}) {
      const engine::Vec3 c0 = ArenaArt::CellCenter(0, y), c4 = ArenaArt::CellCenter(4, y);
      const engine::Vec2 a = OnScreen(c0 + engine::Vec3{-half, 0, dz}), b = OnScreen(c4 + engine::Vec3{half, 0, dz});
      EXPECT_GT(a.x, left) << "row " << y << " under the left buttons";
      EXPECT_LT(b.x, right) << "row " << y << " under the right buttons";
    }
}

TEST_P(BoardFramingTest, TheMasterBehindTheMonstersClearsTheMapLabel) {
  // An ordinary level with the enemy master, and a boss level.
  for (int level : {6, 8, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    OpenAt(level);
    const engine::ui::Rect strip = ScreenRect("ArenaStrip");
    ASSERT_GT(strip.width, 0);
    // The highest point on screen of the enemy master's model and of the monsters' (the boss among them).
    float top = 0;
    int behind = 0;
    auto reach = [&](engine::GameObject& root) {
      for (engine::Renderer* r : root.GetComponentsInChildren<engine::Renderer>()) {
        if (!r->IsActiveAndEnabled()) continue;
        const engine::Bounds b = r->WorldBounds();
        for (float sx : {-1.0f, 1.0f})
          for (float sz : {-1.0f, 1.0f})
            top = std::max(top, OnScreen(b.center + engine::Vec3{sx * b.extents.x, b.extents.y, sz * b.extents.z}).y);
      }
    };
    if (engine::GameObject* master = h.world->Find("EnemyMaster")) {
      ++behind;
      reach(*master);
    }
    for (int x = 0; x < MatchManager::kColumns; ++x)
      for (int y = MatchManager::kHeroRows; y < MatchManager::kRows; ++y)
        if (engine::GameObject* monster = h.Board().GetChess(x, y)) reach(*monster);
    EXPECT_EQ(behind, level == 10 ? 0 : 1) << "the enemy master stands there on ordinary even levels";
    EXPECT_LT(top, strip.y) << "the master's head reaches the map label";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, BoardFramingTest, ::testing::Values(Window{540, 960}, Window{1280, 720}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });

}  // namespace
