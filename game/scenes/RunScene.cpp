#include "game/scenes/RunScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Joystick.h"
#include "game/art/RunArt.h"
#include "game/board/MapHolder.h"
#include "game/board/MapInformation.h"
#include "game/board/MatchManager.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/run/MasterEnemyAnimation.h"
#include "game/run/MasterEnemyController.h"
#include "game/run/RoadBuilder.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunAssembly.h"
#include "game/run/RunScreens.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/ZuboMasterMovement.h"
#include "game/scenes/UiKit.h"

using namespace engine;

namespace {

// The run HUD's ball count and the run's screens until the screen layer takes them over.
class RunScreensStandIn : public Component, public RunScreens {
 public:
  GameObject* hud = nullptr;
  ui::Text* balls = nullptr;
  GameObject* hint = nullptr;
  GameObject* boardHud = nullptr;
  GameObject* lose = nullptr;

  void OnEnable() override {
    subs_ += ZuboMasterManager::OnAmountZuboballChange.Subscribe([this](int n) {
      if (balls) balls->SetText(std::to_string(n));
    });
    subs_ += ZuboMasterMovement::OnStartRun.Subscribe([this] {
      if (hint) hint->SetActive(false);
    });
  }
  void OnDisable() override { subs_.Clear(); }
  void RunnerUiClose() override {
    if (hud) hud->SetActive(false);
  }
  void GameStartUiOpen() override {
    if (boardHud) boardHud->SetActive(true);
  }
  void LoseRunnerUiOpen() override {
    if (lose) lose->SetActive(true);
  }

 private:
  Subscriptions subs_;
};

// The joystick leaves with the run, so the board's touches reach the board.
class HideAtGoal : public Component {
 public:
  void OnEnable() override {
    sub_ = ZuboMasterManager::OnSuccessRunner.Subscribe([this] { gameObject().SetActive(false); });
  }
  void OnDisable() override { sub_.Reset(); }

 private:
  Subscription sub_;
};

bool Rendered() { return RenderSystem::Attached(); }

}  // namespace

namespace RunScene {

void Bind() {
  static bool bound = false;
  if (bound) return;
  bound = true;
  auto previousRoad = MapHolder::buildRoad;
  MapHolder::buildRoad = [previousRoad](GameObject& root, const RoadTemplate& road) {
    if (previousRoad) previousRoad(root, road);
    const auto* roads = RoadLayout::Shared();
    auto it = roads ? roads->find(road.name) : std::map<std::string, RoadLayout>::const_iterator{};
    const RoadLayout* layout = roads && it != roads->end() ? &it->second : nullptr;
    RoadBuilder::Build(root, road, layout);
    if (Rendered()) RunArt::DressRoad(root, road);
  };
  auto previousSpawned = MatchManager::onRoadSpawned;
  MatchManager::onRoadSpawned = [previousSpawned](GameObject& road, MapInformation* map) {
    if (previousSpawned) previousSpawned(road, map);
    RunAssembly::AttachRoad(road);
    if (map && map->enemyMaster) {
      GameObject* enemy = map->enemyMaster;
      enemy->AddComponent<MasterEnemyAnimation>();
      enemy->AddComponent<MasterEnemyController>();
      if (Rendered()) RunArt::DressEnemyMaster(*enemy);
    }
  };
}

void Build(World& world, GameObject& canvas, GameObject* boardHud) {
  Bind();
  if (!RoadLayout::Shared()) return;  // bad road data: logged; the level opens on the board
  Transform& root = canvas.transform();

  // The joystick covers the lower two thirds of the screen; its base shows where the finger is.
  ui::RectTransform* area = UiKit::Node(root, "RunJoystick", {0.5f, 0.5f}, {0, 0});
  area->transform().SetAsFirstSibling();  // under every button
  area->gameObject().SetActive(false);  // the joystick wakes with its parts in place
  area->anchorMin = {0, 0};
  area->anchorMax = {1, 0.72f};
  area->sizeDelta = {0, 0};
  auto* areaImg = area->gameObject().AddComponent<ui::Image>();
  areaImg->color = Color(1, 1, 1, 0);
  ui::Image* base = UiKit::Img(area->transform(), "Base", ui::SpriteShape::Ring, {0.5f, 0.3f}, {220, 220}, {},
                               Color(1, 1, 1, 0.55f));
  ui::Image* knob = UiKit::Img(base->transform(), "Handle", ui::SpriteShape::Circle, {0.5f, 0.5f}, {96, 96}, {},
                               Color(1, 1, 1, 0.85f));
  auto* joystick = area->gameObject().AddComponent<ui::Joystick>();
  joystick->background = base->gameObject().GetComponent<ui::RectTransform>();
  joystick->handle = knob->gameObject().GetComponent<ui::RectTransform>();
  joystick->axisOptions = ui::AxisOptions::Horizontal;
  joystick->deadZone = 0.02f;
  joystick->hideWhenIdle = true;
  area->gameObject().AddComponent<HideAtGoal>();
  area->gameObject().SetActive(true);

  // Run HUD: the ball counter and the swipe hint.
  GameObject* hud = &UiKit::Node(root, "RunnerHud", {0.5f, 1}, {540, 200}, {0, -150})->gameObject();
  UiKit::Img(hud->transform(), "BallIcon", ui::SpriteShape::Circle, {0.5f, 0.5f}, {64, 64}, {-50, 0},
             Color::Hex(0xF2473F));
  ui::Text* balls = UiKit::Label(hud->transform(), "BallCount", "0", 56, {0.5f, 0.5f}, {160, 80}, {40, 0});
  GameObject* hint = &UiKit::Label(root, "SwipeHint", "Hold and drag to steer", 40, {0.5f, 0.3f}, {520, 80})
                          ->gameObject();

  // Death: try again reloads the level.
  ui::RectTransform* loseRect = UiKit::Node(root, "LoseRunner", {0.5f, 0.5f}, {0, 0});
  loseRect->anchorMin = {0, 0};
  loseRect->anchorMax = {1, 1};
  GameObject* lose = &loseRect->gameObject();
  ui::Image* dim = UiKit::Img(lose->transform(), "Dim", ui::SpriteShape::None, {0.5f, 0.5f}, {0, 0}, {},
                              Color(0, 0, 0, 0.55f));
  dim->rectTransform()->anchorMin = {0, 0};
  dim->rectTransform()->anchorMax = {1, 1};
  UiKit::Label(lose->transform(), "Title", "Ouch!", 80, {0.5f, 0.62f}, {520, 120});
  ui::Button* again = UiKit::Btn(lose->transform(), "TryAgainBtn", "Try again", Color::Hex(0x45B94A),
                                 Color::White(), {0.5f, 0.42f}, {340, 110});
  again->onClick.AddForever([] { SceneManager::ReloadActive(); });
  lose->SetActive(false);

  if (boardHud) boardHud->SetActive(false);

  ZuboMasterManager* master = RunAssembly::BuildMaster(world, joystick);
  auto* screens = hud->AddComponent<RunScreensStandIn>();
  screens->hud = hud;
  screens->balls = balls;
  screens->hint = hint;
  screens->boardHud = boardHud;
  screens->lose = lose;
  master->screens = screens;
  hint->transform().SetParent(&hud->transform());

  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance) {
    pools->zuboBullet = RoadBuilder::BallBulletTemplate();
    if (Rendered()) pools->zuboBullet = RunArt::DressBall(pools->zuboBullet);
    pools->pools.push_back({pools->BallBullet, pools->zuboBullet, 10});
    if (!pools->ballCollectVFX.Valid() && Rendered()) pools->ballCollectVFX = RunArt::BallBurst();
    if (pools->ballCollectVFX.Valid()) pools->pools.push_back({pools->BallCollect, pools->ballCollectVFX, 6});
  }
  if (Rendered()) RunArt::DressMaster(*master);
}

}  // namespace RunScene
