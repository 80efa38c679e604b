// The run as a player sees it, rendered offscreen: near a cage with balls in flight, a death on a saw,
// and the pets walking onto the board. Writes PNGs to look at and checks the frame is not empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBot.h"
#include "engine/ui/UiTexture.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/rewards/HeroPortrait.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunAssembly.h"
#include "game/run/RunPilot.h"
#include "game/run/ZuboGate.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/MainScene.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/LoseRunnerUIHandler.h"
#include "game/screens/PlayPauseUIHandler.h"
#include "game/screens/RunnerUIHandler.h"
#include "tests/game/art/OffscreenScene.h"

namespace {

class RunLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mr_runlook_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataPath(MR_DATA_DIR);
    engine::Paths::SetPersistentDataPath(dir.string());
    GameUtility::SetPersistentDataPath(dir.string());
    engine::Preferences::Of(world).Load();
    engine::Random::Of(world).InitState(7);
    std::string why;
    if (!scene.Open(world, 540, 960, &why)) GTEST_SKIP() << why;
    engine::TweenManager::Attach(world);
    engine::AnimatorSystem::Attach(world);
    world.CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    BuildMainScene(world);
    for (int i = 0; i < 10; ++i) scene.Frame(world);
    master = ZuboMasterManager::Instance(world);
    ASSERT_NE(master, nullptr);
  }
  void TearDown() override {
    scene.Close();
    std::filesystem::remove_all(dir);
  }
  void Shot(const std::string& name) {
    const std::string path = OffscreenScene::OutputDir() + "/" + name;
    std::filesystem::create_directories(OffscreenScene::OutputDir());
    ASSERT_TRUE(scene.WritePng(path));
    // Something was drawn: the frame is not one flat colour.
    const uint8_t* a = scene.At(10, 500);
    const uint8_t* b = scene.At(270, 700);
    EXPECT_NE(std::tuple(a[0], a[1], a[2]), std::tuple(b[0], b[1], b[2]));
  }
  // Simulates without drawing (drawing every frame would make the test slow), then draws two frames.
  template <class Done>
  void RunUntil(Done done, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !done() && !master->isDeath && !master->isSuccessRun; ++i)
      world.Step(1.0f / 60);
  }
  static const RoadItem* FirstGate() {
    for (const auto& it : RoadLayout::Shared()->at("Road_Straight").items)
      if (it.kind == RoadItemKind::Gate) return &it;
    return nullptr;
  }
  double Length() const { return master->splineFollower->spline()->CalculateLength(); }
  void JumpTo(double percent) {
    master->splineFollower->SetPercent(percent);
    master->camFollower->SetPercent(percent);
  }
  // The first start's consent form, when it is not what is looked at.
  void HideConsent() {
    if (engine::GameObject* consent = world.Find("PrivacyPolicyUI")) consent->SetActive(false);
  }
  void Draw(int frames = 2) {
    for (int i = 0; i < frames; ++i) scene.Frame(world);
  }

  std::filesystem::path dir;
  engine::World world;
  OffscreenScene scene;
  ZuboMasterManager* master = nullptr;
};

TEST_F(RunLookTest, NearACageWithBallsInFlightThenAtTheBoard) {
  // Drawing every frame is slow: the master is put a little before the first cage, with balls to throw.
  const RoadItem* gate = FirstGate();
  ASSERT_NE(gate, nullptr);
  HideConsent();  // the run waits under it
  RunAssembly::AddPilot(*master);
  world.Step(1.0f / 60);
  JumpTo(gate->at - 75.0 / Length());
  master->SetNumZuboball(gate->amount + 2);
  RunUntil([&] { return master->isThrowZuboBall; });
  for (int i = 0; i < 24; ++i) world.Step(1.0f / 60);
  Draw();
  Shot("run_gate.png");
  RunUntil([&] { return !master->pets.empty(); });
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  ASSERT_FALSE(master->pets.empty());
  JumpTo(1.0 - 30.0 / Length());
  RunUntil([] { return false; });
  for (int i = 0; i < 18; ++i) world.Step(1.0f / 60);
  Draw();
  EXPECT_TRUE(master->isSuccessRun);
  Shot("run_goal.png");
}

// Just past a cage the camera looks through it at the master: the frame and the bars both clear, and its
// counter hides.
TEST_F(RunLookTest, TheCameraLooksThroughACageWhole) {
  const RoadItem* gate = FirstGate();
  ASSERT_NE(gate, nullptr);
  RunAssembly::AddPilot(*master);
  world.Step(1.0f / 60);
  master->gameObject().GetComponent<RunPilot>()->SetEnabled(false);
  JumpTo(gate->at + 4.0 / Length());
  master->splineFollower->motion.offset.x = gate->x;
  for (int i = 0; i < 6; ++i) world.Step(1.0f / 60);
  HideConsent();
  Draw();
  Shot("run_cage_see_through.png");
  const auto clear = engine::Resources::LoadMaterial("UnVisiable");
  int frames = 0, bars = 0;
  for (ZuboGate* g : world.FindObjectsOfType<ZuboGate>())
    for (int i = 0; i < g->transform().ChildCount(); ++i) {
      engine::GameObject& part = g->transform().GetChild(i)->gameObject();
      auto* r = part.GetComponent<engine::MeshRenderer>();
      if (!r || r->SharedMaterial() != clear) continue;
      frames += part.Name() == "CageFrame";
      bars += part.Name() == "CageBars";
      EXPECT_FALSE(g->amountShown) << "the counter hides while the cage is clear";
    }
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(bars, 1);
}

// The reward panels' hero portraits render the unit's model without the level badge it wears on the board
// (the card says the level itself): no portrait holds the badge's disc colour.
TEST_F(RunLookTest, PortraitsShowTheModelWithoutItsLevelBadge) {
  std::vector<HeroPortrait*> shown;
  for (const auto& go : world.Objects())
    if (auto* p = go->GetComponent<HeroPortrait>(); p && p->render && shown.size() < 2) {
      p->Show(shown.empty() ? "Hero_M_Lv3" : "Hero_R_Lv2");
      shown.push_back(p);
      for (engine::Transform* t = p->transform().Parent(); t; t = t->Parent()) t->gameObject().SetActive(true);
    }
  HideConsent();
  Draw();
  int portraits = 0;
  for (HeroPortrait* p : shown) {
    if (!p->Rendered()) continue;
    const auto& tex = p->render->sprite.texture;
    ASSERT_NE(tex, nullptr);
    ++portraits;
    int disc = 0;
    const std::vector<uint8_t>& px = tex->Pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
      auto near = [&](engine::Color c) {
        return px[i + 3] > 200 && std::abs(px[i] - int(c.r * 255)) < 14 && std::abs(px[i + 1] - int(c.g * 255)) < 14 &&
               std::abs(px[i + 2] - int(c.b * 255)) < 14;
      };
      disc += near(engine::Color::Hex(0x2A6FE8)) || near(engine::Color::Hex(0x13A8A2));
    }
    EXPECT_LT(disc, 20) << p->charName;
  }
  EXPECT_GT(portraits, 0);
  Shot("portraits.png");
}

// The desktop icon is a warrior's portrait drawn by the game's renderer, on a rounded tile. With MR_ICON_DIR set
// (tools/make-icons) it writes 64, 128 and 256 px PNGs there; the package installs those.
TEST_F(RunLookTest, TheDesktopIconIsAWarriorsPortrait) {
  constexpr int kBig = 512;
  HeroPortrait* portrait = nullptr;
  for (const auto& go : world.Objects())
    if (auto* p = go->GetComponent<HeroPortrait>(); p && p->render && !portrait) portrait = p;
  ASSERT_NE(portrait, nullptr);
  for (engine::Transform* t = portrait->transform().Parent(); t; t = t->Parent()) t->gameObject().SetActive(true);
  portrait->pixels = kBig;
  portrait->Show("Hero_M_Lv3");
  HideConsent();
  Draw();
  ASSERT_TRUE(portrait->Rendered());
  const std::vector<uint8_t>& model = portrait->render->sprite.texture->Pixels();
  ASSERT_EQ(model.size(), size_t{kBig} * kBig * 4);

  // The tile: a rounded square in the board's blue, lighter at the top; the model over it.
  std::vector<float> big(size_t{kBig} * kBig * 4);
  const float r = kBig * 0.18f, half = kBig * 0.5f;
  for (int y = 0; y < kBig; ++y)
    for (int x = 0; x < kBig; ++x) {
      const float dx = std::max(std::abs(x + 0.5f - half) - (half - r), 0.0f);
      const float dy = std::max(std::abs(y + 0.5f - half) - (half - r), 0.0f);
      const float inside = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      const float t = static_cast<float>(y) / kBig;
      const float tile[3] = {0.23f - 0.12f * t, 0.52f - 0.22f * t, 0.96f - 0.30f * t};
      const uint8_t* m = &model[(size_t{static_cast<size_t>(y)} * kBig + x) * 4];
      const float a = m[3] / 255.0f;
      float* out = &big[(size_t{static_cast<size_t>(y)} * kBig + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = (m[c] / 255.0f) * a + tile[c] * (1 - a);
      out[3] = std::max(inside, a * inside);
    }
  const char* dirEnv = std::getenv("MR_ICON_DIR");
  const std::string outDir = dirEnv ? dirEnv : OffscreenScene::OutputDir();
  std::filesystem::create_directories(outDir);
  for (int size : {256, 128, 64}) {
    // A box filter from the big picture, weighted by coverage so the rim does not darken.
    const int k = kBig / size;
    std::vector<uint8_t> icon(size_t{static_cast<size_t>(size)} * size * 4);
    int heroPixels = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float sum[4] = {0, 0, 0, 0};
        for (int j = 0; j < k; ++j)
          for (int i = 0; i < k; ++i) {
            const float* p = &big[(size_t{static_cast<size_t>(y * k + j)} * kBig + x * k + i) * 4];
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
            sum[3] += p[3];
          }
        uint8_t* o = &icon[(size_t{static_cast<size_t>(y)} * size + x) * 4];
        for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::lround(255 * (sum[3] > 0 ? sum[c] / sum[3] : 0)));
        o[3] = static_cast<uint8_t>(std::lround(255 * sum[3] / (k * k)));
        heroPixels += model[(size_t{static_cast<size_t>(y * k + k / 2)} * kBig + x * k + k / 2) * 4 + 3] > 200;
      }
    // Transparent corners, an opaque tile, and the warrior filling a good part of it.
    EXPECT_EQ(icon[3], 0) << size;
    EXPECT_EQ(icon[(size_t{static_cast<size_t>(size / 2)} * size + size / 2) * 4 + 3], 255) << size;
    EXPECT_GT(heroPixels, size * size / 6) << size;
    ASSERT_TRUE(engine::WritePng(outDir + "/" + std::to_string(size) + ".png", size, size, 4, icon));
  }
}

TEST_F(RunLookTest, DeathOnASpikedColumn) {
  // The first spinning column of the first road, and the master steered into it.
  const RoadLayout& road = RoadLayout::Shared()->at("Road_Straight");
  const RoadItem* saw = nullptr;
  for (const auto& it : road.items)
    if (it.kind == RoadItemKind::Column || it.kind == RoadItemKind::Saw) {
      saw = &it;
      break;
    }
  ASSERT_NE(saw, nullptr);
  HideConsent();  // the run waits under it
  RunAssembly::AddPilot(*master);
  world.Step(1.0f / 60);
  JumpTo(saw->at - 30.0 / Length());
  master->gameObject().GetComponent<RunPilot>()->SetEnabled(false);
  master->splineFollower->motion.offset.x = saw->x;
  for (int i = 0; i < 150 && !master->isDeath; ++i) world.Step(1.0f / 60);
  ASSERT_TRUE(master->isDeath);
  for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
  Draw();
  Shot("run_death_hit.png");
  // The lose screen fades in once the fall has played.
  for (int i = 0; i < 240; ++i) world.Step(1.0f / 60);
  Draw();
  Shot("run_death.png");
}

// The top bar's counters hide what lies behind them (a cage's counter under the ball counter would show
// through its number): over a white world and over a black one the pills look the same.
TEST_F(RunLookTest, TheTopBarsCountersHideTheWorldBehindThem) {
  engine::Camera* camera = engine::Camera::Main(world);
  ASSERT_NE(camera, nullptr);
  camera->cullingMask = 0;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  auto draw = [&](engine::Color behind) {
    camera->backgroundColor = behind;
    Draw();
    return scene.Pixels();
  };
  const std::vector<uint8_t> white = draw(engine::Color::White()), black = draw(engine::Color(0, 0, 0, 1));
  for (const char* name : {"BallPill", "MoneyPill"}) {
    engine::GameObject* pill = engine::ui::UiBot::FindUiObject(world, name);
    ASSERT_NE(pill, nullptr) << name;
    const engine::ui::Rect r = pill->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    int differ = 0, inside = 0;
    // Inset past the rounded corners and the soft edge.
    for (int y = static_cast<int>(r.y) + 12; y < static_cast<int>(r.y + r.height) - 12; ++y)
      for (int x = static_cast<int>(r.x) + 12; x < static_cast<int>(r.x + r.width) - 12; ++x) {
        const size_t at = (static_cast<size_t>(scene.Height() - 1 - y) * scene.Width() + x) * 4;
        ++inside;
        // A see-through pill differs by about a hundred levels; glyph edges by a few.
        if (std::abs(white[at] - black[at]) + std::abs(white[at + 1] - black[at + 1]) > 24) ++differ;
      }
    EXPECT_GT(inside, 100) << name;
    EXPECT_EQ(differ, 0) << name << ": the world shows through " << differ << " of " << inside << " pixels";
  }
}

}  // namespace
namespace {

// A screen's dim darkens what lies under it by its alpha, no more and no less (blended as its colour
// says, not in another colour space): over a white world each dim reads 255 (1 - a) + 255 c a.
TEST_F(RunLookTest, DimsDarkenByTheirAlpha) {
  engine::Camera* camera = engine::Camera::Main(world);
  camera->cullingMask = 0;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = engine::Color::White();
  HideConsent();
  GamePlayUIController* r = GamePlayUIController::Instance(world);
  r->runnerUIHandler->gameObject().SetActive(false);
  Draw(30);  // the opening fade from black is over
  struct Case {
    UIScreen* screen;
    const char* dim;
  };
  for (const Case& c : {Case{r->playPauseUIHandler, "PauseShade"}, Case{r->dailyRewardUIHandler, "DailyRewardUIDim"},
                        Case{r->settingUIHandler, "Backdrop"}}) {
    ASSERT_NE(c.screen, nullptr) << c.dim;
    c.screen->TurnOn();
    Draw(60);
    engine::GameObject* dim = world.Find(c.dim);
    ASSERT_NE(dim, nullptr) << c.dim;
    const engine::Color k = dim->GetComponent<engine::ui::Image>()->color;
    const uint8_t* px = scene.At(10, 500);
    const float want[3] = {255 * (1 - k.a + k.r * k.a), 255 * (1 - k.a + k.g * k.a), 255 * (1 - k.a + k.b * k.a)};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[i], want[i], 2.0f) << c.dim << " channel " << i;
    c.screen->TurnOff();
    Draw(60);
  }
}

}  // namespace
