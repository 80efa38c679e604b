/*
 * Assembles one playable level in dependency order: physics and art, the managers, camera and
 * light, effect pools, unit catalogue, board, and then the interface. The catalogue and the board
 * are created switched off, filled and then switched on, so they wake with their fields set. The
 * router that comes back from the main screens is passed on to the later interface builders, and
 * registered extensions run at the end on the finished scene.
 */
#include "game/scenes/MainScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/art/Palette.h"
#include "game/screens/AddMoneyTxt.h"
#include "game/art/ArenaArt.h"
#include "game/art/ArtMaterials.h"
#include "game/art/BoardArt.h"
#include "game/art/CellHighlight.h"
#include "game/art/EffectArt.h"
#include "game/board/BoardData.h"
#include "game/board/CameraController.h"
#include "game/run/RoadBuilder.h"
#include "game/board/ChessCreater.h"
#include "game/board/LevelManager.h"
#include "game/board/MatchManager.h"
#include "game/board/UnitAssembly.h"
#include "game/combat/BattleUnit.h"
#include "game/board/MeshCell.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/Meteorite.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/EvenManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/ThemeMusic.h"
#include "game/scenes/RunScene.h"
#include "game/scenes/AdStack.h"
#include "game/scenes/FeedbackScreens.h"
#include "game/scenes/MainScreens.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/scenes/SceneArt.h"
#include "game/scenes/UiKit.h"

using namespace engine;

namespace {

// Colours the cell highlight for what the drop would do, and puts it away when the battle starts.
class CellHighlightDriver : public Component {
 public:
  CellHighlight* highlight = nullptr;

  void OnEnable() override {
    // The whole cell object goes inactive at the start event. Assigning to started_ replaces the
    // earlier subscription when the component is enabled again.
    started_ = EvenManager::OnGameStarted(world()).Subscribe([this] { gameObject().SetActive(false); });
  }
  void OnDisable() override {}
  void Update() override {
    MatchManager* mm = MatchManager::Instance(world());
    if (!mm || !highlight) return;
    GameObject* held = mm->chooseHero.Get();
    GameObject* target = mm->GetChess(mm->curXBoard, mm->curYBoard);
    auto* s = held ? held->GetComponent<CharacterStats>() : nullptr;
    auto* t = target ? target->GetComponent<CharacterStats>() : nullptr;
    // Merge needs two different units with the same name and a next level for that name. A pair at
    // the top level, a unit of another name or an empty cell all give Free.
    const bool merge = s && t && s != t && s->charName == t->charName && mm->NextLevelOf(t->charName);
    highlight->SetState(merge ? CellHighlightState::Merge : CellHighlightState::Free);
  }

 private:
  Subscription started_;
};

GameObject* BuildMeshCell(World& world, Transform& parent) {
  GameObject* meshCell = world.CreateObject("MeshCell", &parent);
  meshCell->transform().SetPosition(MatchManager::MeshCellHidden());
  // The plain square lies on the board surface under the art's glow.
  GameObject* square = world.CreateObject("Square", &meshCell->transform());
  square->transform().SetLocalPosition({0, -0.48f, 0});
  // In C++17 the right side of an assignment is evaluated first, so the renderer is already on the
  // object when MeshCell is added.
  square->AddComponent<MeshCell>()->meshFilter =
      square->AddComponent<MeshRenderer>(nullptr, ArtMaterials::SeeThrough(Color(1, 1, 1, 0.18f)));
  auto* driver = meshCell->AddComponent<CellHighlightDriver>();
  driver->highlight = BoardArt::BuildCellHighlight(*meshCell);
  return meshCell;
}

// An effect of the art where something draws; headless, a plain object under the same name.
Template Effect(World& world, EffectKind kind, bool pooled) {
  if (SceneArt::Rendered(world)) return EffectArt::Make(kind, pooled);
  return Template(EffectArt::Name(kind), [](GameObject&) {});
}

// Templates go into the manager's named fields first and then, with their tags, into its pool
// list. The entries are built from those fields, so the assignments have to come before the
// push_backs.
void BuildPools(World& world) {
  auto* pools = world.CreateObject("ObjectPoolerManager")->AddComponent<ObjectPoolerManager>();
  if (SceneArt::Rendered(world)) {
    pools->moneyTxt = Template("MoneyTxt", [](GameObject& go) {
      auto* t = go.AddComponent<WorldText>();
      t->color = Palette::TextYellow;
      t->outlineColor = Color{0.25f, 0.12f, 0.0f, 0.85f};
      t->fontSize = 0.9f;
      t->anchor = TextAnchor3D::Bottom;
      t->sortingOrder = 5;
      go.AddComponent<AddMoneyTxt>()->moneyTxt = t;
    });
  } else {
    pools->moneyTxt = Template("MoneyTxt", [](GameObject&) {});
  }
  pools->smokeVFX = Effect(world, EffectKind::Smoke, true);
  pools->healVfx = Effect(world, EffectKind::HealAura, true);
  pools->coinCollectVFX = Effect(world, EffectKind::CoinBurst, true);
  pools->petDieVfx = Effect(world, EffectKind::DeathPoof, true);
  pools->pools.push_back({pools->AddMoneyTxt, pools->moneyTxt, 20});
  pools->pools.push_back({pools->Smoke, pools->smokeVFX, 6});
  pools->pools.push_back({pools->HealVfx, pools->healVfx, 15});
  pools->pools.push_back({pools->CoinCollect, pools->coinCollectVFX, 4});
  pools->pools.push_back({pools->PetDie, pools->petDieVfx, 6});
}

}  // namespace

std::vector<std::function<void(World&, GameObject&)>>& MainSceneExtensions() {
  // A function-local static exists from the first call, so a builder can even be registered from
  // another file's static initialiser. The list is shared by all worlds and is not emptied after a
  // build, so a builder added twice runs twice in each scene.
  static std::vector<std::function<void(World&, GameObject&)>> list;
  return list;
}

namespace {

// The battle and run virtual cameras under one rig, a brain on the real camera, and the camera
// controller (see-through obstacles, shakes). The battle camera holds the board view; its noise shakes
// it, and the meteor shakes its position.
void BuildCameraRig(World& world, Camera& camera) {
  GameObject& camGo = camera.gameObject();
  GameObject* rig = world.CreateObject("CameraRig");
  // Copies the pose and lens the real camera has at this moment, so that camera must be placed
  // before the rig is built; both virtual cameras then start from the same view.
  auto makeCam = [&](const char* name, int priority) {
    GameObject* go = world.CreateObject(name, &rig->transform());
    go->transform().SetPositionAndRotation(camGo.transform().Position(), camGo.transform().Rotation());
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->lens = {camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane};
    // Noise is on with zero gain: the camera stands still, and raising amplitudeGain is enough to
    // shake it.
    v->noise.enabled = true;
    v->noise.amplitudeGain = 0;
    return v;
  };
  VirtualCamera* combat = makeCam("CombatCam", 10);
  VirtualCamera* run = makeCam("RunCine", 5);
  camGo.AddComponent<CameraBrain>();
  auto* controller = camGo.AddComponent<CameraController>();
  controller->combatCam = combat;
  controller->runCine = run;
  controller->Obs = LayerMask::Layers({RoadBuilder::kObstacleLayer, RoadBuilder::kGateLayer});
  controller->isUnVisual = true;
  // Stored per world, so the meteor can reach the battle camera without a reference to this rig.
  Meteorite::shakeCamera.Set(world, &combat->gameObject());
}

}  // namespace

void BuildMainScene(World& world) {
  // A reload starts from what is on disk: the last save handed to the writer first.
  GameUtility::WaitForSaves();
  PhysicsWorld::Attach(world);
  // The board's box is there for the touch ray only: it meets nothing in the simulation.
  for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(world, SceneArt::kBoardLayer, layer);
  SceneArt::Install(world);
  const BoardData* data = BoardData::Shared();

  if (!GameManager::Instance(world)) {
    // Opened without the loading scene (tools): a manager that reads the profile, without start-up.
    GameObject* go = world.CreateObject("GameManager");
    go->AddComponent<GameManager>()->SetEnabled(false);
  }
  // One value feeds the music, the camera and the lighting below, so the three agree.
  const ArenaTheme theme = SceneArt::ThemeOfLevel(world);
  SoundManager* sound = SoundManager::Instance(world);
  if (!sound) sound = world.CreateObject("SoundManager")->AddComponent<SoundManager>();
  // The theme's number is the index, so Keys needs an entry for each ArenaTheme value, in the same
  // order. A sound manager that already exists is kept and just gets the new key.
  sound->music = ThemeMusic::Keys()[static_cast<std::size_t>(theme)];
  world.CreateObject("EvenManager")->AddComponent<EvenManager>();

  GameObject* camGo = world.CreateObject("Main Camera");
  camGo->SetTag("MainCamera");
  auto* camera = camGo->AddComponent<Camera>();
  ArenaArt::PlaceGameCamera(*camera, theme);
  BuildCameraRig(world, *camera);
  ArenaArt::ApplyLighting(world, theme);
  GameObject* sun = world.CreateObject("Directional Light");
  sun->AddComponent<Light>();
  sun->transform().SetRotation(Quat::Euler(52, -35, 0));

  BuildPools(world);

  // The catalogue wakes with its definitions in place, so the art binds every one of them.
  GameObject* catalogueGo = world.CreateObject("ChessCreater");
  catalogueGo->SetActive(false);
  auto* catalogue = catalogueGo->AddComponent<ChessCreater>();
  auto* levels = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
  // With no board data both lists stay as they were created, and the rest of the scene is still
  // built.
  if (data) {
    catalogue->characterSOs = data->units;
    levels->levelDatas = data->levels;
  }
  // Done, like the unit template, while the catalogue is still inactive; after SetActive(true) it
  // would already have woken without them.
  UnitAssembly::Install(*catalogue);
  catalogue->unitTemplate = SceneArt::UnitTemplate();
  catalogueGo->SetActive(true);

  // Units walk on the board's surface; the meteor strikes the ground box under it.
  const Vec3 boardMin{-10, 0, -14}, boardMax{10, 0, 14};
  // The box matches the cell grid. With cells 4 apart, column 0 is centred on x -8 and so begins
  // at -10, and row 0 is centred on z -12 and begins at -14, the two lower bounds. A change of the
  // grid has to be carried over here.
  BattleUnit::BuildNavMesh(world, boardMin, boardMax, ArenaArt::kBoardTop);
  BattleUnit::AddGround(world, boardMin, boardMax, ArenaArt::kBoardTop);

  GameObject* board = world.CreateObject("MatchManager");
  // Inactive while its fields are filled, so MatchManager wakes with camera, touch mask and cell
  // set. By then the catalogue is awake as well.
  board->SetActive(false);
  auto* mm = board->AddComponent<MatchManager>();
  mm->cam = camGo;
  mm->character = SceneArt::TouchMask();
  if (SceneArt::Rendered(world)) mm->mergeParticel = EffectArt::Make(EffectKind::MergeBurst);
  mm->meshCell = BuildMeshCell(world, board->transform());
  board->SetActive(true);

  GameObject* canvas = UiKit::MakeCanvas(world, "MainCanvas");
  GamePlayUIController* router = MainScreens::Build(world, *canvas);
  // mergeCam is taken from the board, so the board has to be built before the screens.
  if (router->gameStartUIHandler) router->gameStartUIHandler->mergeCam = mm->mergeCam;
  RunScene::Build(world, *canvas, router);
  FeedbackScreens::BuildMain(world, *canvas, *router);
  AdStack::BuildMainScene(world, *canvas);
  // Run in order of registration. An extension must not register another one from inside this
  // loop, since growing the vector would invalidate the iteration.
  for (auto& extend : MainSceneExtensions()) extend(world, *canvas);
}
