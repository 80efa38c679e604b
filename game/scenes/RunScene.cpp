#include "game/scenes/RunScene.h"

#include "engine/core/GameObject.h"
#include "game/core/GameServices.h"
#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
#include "game/art/RunArt.h"
#include "game/board/MapHolder.h"
#include "game/board/MapInformation.h"
#include "game/art/ArenaArt.h"
#include "game/board/MatchManager.h"
#include "game/scenes/SceneArt.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/run/MasterEnemyAnimation.h"
#include "game/run/MasterEnemyController.h"
#include "game/run/RoadBuilder.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunAssembly.h"
#include "game/run/RunSetUp.h"
#include "game/run/RunScreens.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/ZuboMasterMovement.h"
#include "engine/spline/SplineFollower.h"
#include "game/scenes/UiKit.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/LoseRunnerUIHandler.h"
#include "game/screens/PlayPauseUIHandler.h"
#include "game/screens/RunnerUIHandler.h"
#include "game/services/PopupController.h"

using namespace engine;

namespace {

// The run's screens through the router: the run HUD follows the ball count and the run's start, the
// lose screen learns whether a checkpoint was passed, and its paid revive brings the master back.
class RunScreensLink : public Component, public RunScreens {
 public:
  GamePlayUIController* router = nullptr;

  void OnEnable() override {
    if (!router) return;
    if (RunnerUIHandler* hud = router->runnerUIHandler) {
      Ref<RunnerUIHandler> ref = hud;
      subs_ += ZuboMasterManager::OnAmountZuboballChange(world()).Subscribe([ref](int n) {
        if (auto* h = ref.Get()) h->UpdateZuboTxt(n);
      });
      subs_ += ZuboMasterMovement::OnStartRun(world()).Subscribe([ref] {
        if (auto* h = ref.Get()) h->TurnOffSwipe();
      });
    }
    if (auto* lose = Lose()) subs_ += lose->onRevive.Subscribe([this] {
      if (ZuboMasterManager* master = ZuboMasterManager::Instance(world())) master->Revive();
    });
  }
  void OnDisable() override { subs_.Clear(); }
  void RunnerUiClose() override {
    if (router) router->RunnerUiClose();
  }
  void GameStartUiOpen() override {
    if (router) router->GameStartUiOpen();
  }
  void LoseRunnerUiOpen() override {
    if (!router) return;
    if (auto* lose = Lose()) {
      ZuboMasterManager* master = ZuboMasterManager::Instance(world());
      lose->revivePointPassed = master && !master->revivePos.empty();
      lose->canRevive = master && master->revives == 0;
    }
    router->LoseRunnerUiOpen();
  }

 private:
  // Gives null if the router holds no lose screen or one of another type, so callers test the
  // result. It reads router unchecked: call it only after router has been tested.
  LoseRunnerUIHandler* Lose() const { return dynamic_cast<LoseRunnerUIHandler*>(router->loseRunnerUIHandler); }
  Subscriptions subs_;
};

// The joystick leaves with the run, so the board's touches reach the board.
class HideAtGoal : public Component {
 public:
  void OnEnable() override {
    sub_ = ZuboMasterManager::OnSuccessRunner(world()).Subscribe([this] { gameObject().SetActive(false); });
  }
  void OnDisable() override { sub_.Reset(); }

 private:
  Subscription sub_;
};

// The run waits while a popup or a screen not its own stands over it (the rating, the bonus pack after a
// lost level, the consent, no network): the road stops and goes on when it closes. The settings screen
// holds the run itself.
class RunWaitsUnderScreens : public Component {
 public:
  GamePlayUIController* router = nullptr;

  void Update() override {
    ZuboMasterManager* master = ZuboMasterManager::Instance(gameObject().world());
    const bool running = master && master->isRunning && !master->isDeath && !master->isSuccessRun;
    if (running && Covered()) {
      // Again if the run was started under it (the pilot starts it at once).
      if (!held_ || (master->splineFollower && master->splineFollower->follow)) master->PauseMove(true);
      held_ = true;
    } else if (held_) {
      held_ = false;
      if (master) master->PauseMove(false);
    }
  }

 private:
  bool Covered() const {
    if (PopupController::AnyShown(gameObject().world())) return true;
    if (!router) return false;
    for (UIScreen* s : router->AllScreens())
      if (s->IsOpen() && s != router->runnerUIHandler && s != router->loseRunnerUIHandler &&
          s != router->settingUIHandler && s != router->playPauseUIHandler)
        return true;
    return false;
  }
  bool held_ = false;
};

}  // namespace

namespace RunScene {

void Build(World& world, GameObject& canvas, GamePlayUIController* router) {
  if (!RoadLayout::Shared()) return;  // bad road data: logged (the app refuses to start on it)
  const bool shown = GameServices::Of(world).looks().Shown();
  auto Rendered = [shown] { return shown; };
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

  ZuboMasterManager* master = RunAssembly::BuildMaster(world, joystick);
  auto* setUp = world.CreateObject("RunSetUp")->AddComponent<RunSetUp>();
  if (Rendered()) {
    setUp->dressRoad = [](GameObject& road, const RoadTemplate& data) {
      RunArt::DressRoad(road, data, ArenaArt::Colors(SceneArt::ThemeOfLevel(road.world())));
    };
    setUp->dressEnemyMaster = [](GameObject& enemy) { RunArt::DressEnemyMaster(enemy); };
  }
  GameObject* linkGo = world.CreateObject("RunScreensLink", &master->transform());
  linkGo->SetActive(false);  // it subscribes when enabled, with its router set
  auto* link = linkGo->AddComponent<RunScreensLink>();
  link->router = router;
  linkGo->AddComponent<RunWaitsUnderScreens>()->router = router;
  linkGo->SetActive(true);
  master->screens = link;
  if (router) router->hasRunPhase = true;

  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance(world)) {
    pools->zuboBullet = RoadBuilder::BallBulletTemplate();
    if (Rendered()) pools->zuboBullet = RunArt::DressBall(pools->zuboBullet);
    pools->pools.push_back({pools->BallBullet, pools->zuboBullet, 10});
    if (!pools->ballCollectVFX.Valid() && Rendered()) pools->ballCollectVFX = RunArt::BallBurst();
    if (pools->ballCollectVFX.Valid()) pools->pools.push_back({pools->BallCollect, pools->ballCollectVFX, 6});
  }
  if (Rendered()) RunArt::DressMaster(*master);
}

}  // namespace RunScene
