#include "game/scenes/SceneArt.h"

#include "game/combat/BattleUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/art/ArenaArt.h"
#include "game/art/ArtMaterials.h"
#include "game/art/BoardArt.h"
#include "game/art/CombatLooks.h"
#include "game/art/ParticleLooks.h"
#include "game/art/UnitArt.h"
#include "game/art/UnitPose.h"
#include "game/art/UnitSkin.h"
#include "game/board/BoardData.h"
#include "game/board/ChessCreater.h"
#include "game/board/MapHolder.h"
#include "game/board/MapInformation.h"
#include "game/board/MatchManager.h"
#include "game/board/MeshPlan.h"
#include "game/combat/BillBoard.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/HealthBar.h"
#include "game/combat/ModelInfor.h"
#include "game/combat/VisualFXController.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/feedback/HapticFeedback.h"
#include "game/feedback/SoundManager.h"
#include "game/run/ZuboGate.h"
#include "game/screens/AddMoneyTxt.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr float kModelStageScale = 1.45f;

// Draws a HealthBar as two flat quads that face the camera (the bill-board turns the holder).
class HealthBarView : public Component {
 public:
  HealthBar* bar = nullptr;
  MeshRenderer* fill = nullptr;
  static constexpr float kWidth = 1.0f, kHeight = 0.16f;

  void OnEnable() override {
    if (!bar) return;
    sub_ = bar->OnChanged.Subscribe([this] { Refresh(); });
    Refresh();
  }
  void OnDisable() override { sub_ = {}; }
  void Refresh() {
    if (!bar || !fill) return;
    const float f = bar->maxValue > 0 ? std::clamp(bar->value / bar->maxValue, 0.0f, 1.0f) : 0.0f;
    fill->transform().SetLocalScale({std::max(f, 0.001f), 1, 1});
    fill->transform().SetLocalPosition({(1 - f) * kWidth * 0.5f, 0, -0.07f});  // just before the plate
    fill->GetMaterial()->color = bar->spriteIndex == 1 ? Color::Hex(0xF0473A) : Color::Hex(0x5CD65C);
  }

 private:
  Subscription sub_;
};

std::shared_ptr<Mesh> BarQuad(float w, float h) {
  static auto mesh = Mesh::Quad({w, h});
  return mesh;
}

// The bar's dark back: a thin rounded plate a margin larger than the fill; at low quality its corners
// are cut by one face each, a pixel or two on screen.
std::shared_ptr<Mesh> BackPlate(int segments) {
  static std::shared_ptr<Mesh> meshes[2];
  auto& mesh = meshes[segments == 1 ? 1 : 0];
  if (!mesh)
    mesh = Mesh::RoundedBox({HealthBarView::kWidth + 0.1f, HealthBarView::kHeight + 0.1f, 0.12f}, 0.06f, segments);
  return mesh;
}

void BuildBarView(GameObject& barObject, HealthBar* bar) {
  World& w = barObject.world();
  GameObject* face = w.CreateObject("Face", &barObject.transform());
  face->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
  auto* back = w.CreateObject("Back", &face->transform())
                   ->AddComponent<MeshRenderer>(BackPlate(3),
                                                ArtMaterials::SeeThrough(Color(0.1f, 0.08f, 0.12f, 0.85f)));
  back->lowQualityMesh = BackPlate(1);
  back->sortingOrder = 10;
  GameObject* fillGo = w.CreateObject("Fill", &face->transform());
  auto* fill = fillGo->AddComponent<MeshRenderer>(BarQuad(HealthBarView::kWidth, HealthBarView::kHeight),
                                                  ArtMaterials::SeeThrough(Color::Hex(0x5CD65C)));
  fill->sortingOrder = 11;
  auto* view = barObject.AddComponent<HealthBarView>();
  view->bar = bar;
  view->fill = fill;
}

// The model's side of the unit contract: animator, fire point and, where the model is drawn, the
// material work of the skin (tints, the greyed dead look).
void FinishModel(GameObject& root, const UnitParts& p, bool rendered) {
  auto* info = root.AddComponent<ModelInfor>();
  info->animator = p.animator;
  info->firePoint = p.firePoint ? &p.firePoint->transform() : nullptr;
  info->healthBarPoint = p.healthBarPoint ? &p.healthBarPoint->transform() : nullptr;
  auto* fx = root.AddComponent<VisualFXController>();
  UnitSkin* skin = rendered ? p.skin : nullptr;
  if (skin) {
    Ref<GameObject> owner = &root;
    fx->applyColor = [owner, skin](Color c) {
      if (owner) skin->SetTint(c);
    };
    fx->applyDeadMat = [owner, skin] { return owner ? skin->ApplyDeadMat() : false; };
    fx->applyOriginalMat = [owner, skin] {
      if (owner) skin->ApplyOriginalMat();
    };
  }
  info->visualFXController = fx;
}

void DecorateMap(GameObject& root, const ArenaMapData& map, int index, bool rendered) {
  ArenaParts parts;
  if (rendered) {
    ArenaLook look;
    look.theme = SceneArt::ThemeOfMap(index);
    look.seed = static_cast<uint32_t>(index * 7 + 3);
    parts = ArenaArt::Build(root, look);
  }
  auto* info = root.GetComponent<MapInformation>();
  GameObject* grid = info ? info->gidPanel : nullptr;
  if (!grid) return;
  // The grid plane: a box over the whole board that the touch ray hits (top 1.2 above the board, about
  // the height of a unit's body), its surface drawn by MeshPlan, and the art's cell lines.
  grid->SetLayer(SceneArt::kBoardLayer);
  grid->transform().SetLocalPosition({0, 0.6f, 0});
  auto* box = grid->AddComponent<BoxCollider>();
  box->SetSize({20, 1.2f, 28});
  auto* surface = grid->AddComponent<MeshRenderer>(nullptr, ArtMaterials::SeeThrough(Color(1, 1, 1, 0.05f)));
  grid->AddComponent<MeshPlan>()->meshFilter = surface;
  if (parts.gridPlane) parts.gridPlane->transform().SetParent(&grid->transform(), true);
  (void)map;
}

class SceneCatalogue : public Catalogue {
 public:
  explicit SceneCatalogue(bool rendered) : rendered_(rendered) {}
  void BindArt(CharacterSO& d) override {
    if (d.modelTemplate.Valid()) return;
    UnitLook look = SceneArt::LookOf(d);
    look.particles = rendered_;
    look.badge = look.badge && rendered_;  // its number is painted into a texture
    look.lowDetail = rendered_;
    look.drawn = rendered_;
    d.modelTemplate = Template(d.nameChar + "_Model", [look, rendered = rendered_](GameObject& root) {
      const UnitParts parts = UnitArt::Build(root, look);
      // Poses are only for the eye: where nothing draws the model keeps its rest pose.
      if (!rendered && parts.pose) parts.pose->SetEnabled(false);
      FinishModel(root, parts, rendered);
    });
  }

 private:
  bool rendered_;
};

int CurrentMapIndex(const World& world) {
  if (MatchManager* mm = MatchManager::Instance(world); mm && mm->currentMapIndex >= 0) return mm->currentMapIndex;
  return 0;
}

// Where nothing draws: the map gets only the board's touch surface; no art, particles or texts.
class HeadlessLooks : public Looks {
 public:
  void DecorateMap(GameObject& root, const ArenaMapData& map) override {
    ::DecorateMap(root, map, CurrentMapIndex(root.world()), false);
  }
};

// The rendered backends' looks: the art of game/art on everything the rules build.
class SceneLooks : public Looks {
 public:
  explicit SceneLooks(World& world) : world_(world) {}
  void DecorateMap(GameObject& root, const ArenaMapData& map) override {
    ::DecorateMap(root, map, CurrentMapIndex(root.world()), true);
  }
  void DecorateProjectile(GameObject& root, AttackKind kind, const std::string&, Color color) override {
    CombatLooks::DecorateProjectile(root, kind, color);
  }
  void DecorateHit(GameObject& root, const std::string&, Color color) override { CombatLooks::DecorateHit(root, color); }
  void DecorateSkill(GameObject& root, const std::string&, Color core, Color) override {
    CombatLooks::DecorateSkill(root, core);
  }
  void DecorateSkillTrail(GameObject& root, Color glow) override { CombatLooks::DecorateSkillTrail(root, glow); }
  void DecorateFlight(GameObject& root, Color color) override { CombatLooks::DecorateFlight(root, color); }
  void ReplayEffect(GameObject& effect) override { ParticleLooks::Replay(effect); }
  Transform* Viewer() const override {
    Camera* main = Camera::Main(world_);
    return main ? &main->transform() : nullptr;
  }
  bool Shown() const override { return true; }
  void ShowMoneyText(GameObject& text, double amount) override {
    if (auto* fly = text.GetComponent<AddMoneyTxt>()) fly->SetUpAndFly(text.transform().Position(), amount, 0);
  }

 private:
  World& world_;
};

class SceneCamera : public CameraEffects {
 public:
  explicit SceneCamera(World& world) : world_(world) {}
  void SetBackground(Color c) override {
    if (Camera* cam = Camera::Main(world_)) cam->backgroundBottom = c;
  }
  // A cage the camera looks through hides its counter meanwhile.
  void ShowGateText(GameObject& gate, bool show) override {
    if (auto* g = gate.GetComponent<ZuboGate>()) g->ShowAmountTxt(show);
  }

 private:
  World& world_;
};

class SceneFeedback : public Feedback {
 public:
  explicit SceneFeedback(World& world) : world_(world) {}
  void PlaySound(std::string_view key, float volume) override { SoundManager::Play(world_, std::string(key), volume, false); }
  // Through the one haptics gate: the player's setting, then the device.
  void PlayHaptic(Haptic kind) override {
    if (kind == Haptic::MasterDeath)
      HapticFeedback::Transient(world_, 0.5f, 0.5f);
    else
      HapticFeedback::MediumImpact(world_);
  }

 private:
  World& world_;
};

class SceneBoard : public Board {
 public:
  explicit SceneBoard(World& world) : world_(world) {}
  bool PointerOverUi() const override { return ui::EventSystem::Of(world_).IsPointerOverGameObject(); }

 private:
  World& world_;
};

// Body, agent and attack cycle come from BattleUnit; the capsule is fitted to the model drawn below the
// unit's origin.
void FitCapsule(GameObject& root) {
  if (auto* capsule = root.GetComponent<CapsuleCollider>()) {
    capsule->SetRadius(1.0f);
    capsule->SetHeight(2.4f);
    capsule->SetCenter({0, -0.1f, 0});
  }
}

}  // namespace

namespace SceneArt {

ArenaTheme ThemeOfMap(int mapIndex) {
  static constexpr ArenaTheme kThemes[] = {ArenaTheme::Meadow, ArenaTheme::Desert, ArenaTheme::Snow,
                                           ArenaTheme::Volcano, ArenaTheme::Jungle};
  return kThemes[((mapIndex % 5) + 5) % 5];
}

ArenaTheme ThemeOfLevel(const engine::World& world) {
  GameManager* gm = GameManager::Instance(world);
  if (!gm) return ThemeOfMap(0);
  const BoardData* data = BoardData::Shared();
  return ThemeOfMap(MatchManager::MapIndexFor(gm->GameIndex(), data ? static_cast<int>(data->mapHolder.mapFres.size()) : 1, 10));
}

UnitLook LookOf(const CharacterSO& d) {
  UnitLook l;
  l.hero = d.characterType == CharacterType::Hero;
  l.ranged = d.combatType == CombatType::Range;
  l.level = d.level;
  l.boss = d.enemyType == EnemyType::Boss;
  if (l.boss) l.bossName = d.nameChar;
  return l;
}

Template UnitTemplate() {
  return Template("Unit", [](GameObject& root) {
    static const Template base = ChessCreater::DefaultUnitTemplate();
    base.Build(root);
    auto* stats = root.GetComponent<CharacterStats>();
    // The unit stands at 1.5; its model's feet touch the board surface. Models are drawn a size up so a
    // unit fills most of its cell from the board camera.
    if (stats && stats->modelParent) {
      GameObject* stage = root.world().CreateObject("ModelStage", &root.transform());
      stage->transform().SetLocalPosition({0, -1.5f, 0});
      stage->transform().SetLocalScale(Vec3::One() * kModelStageScale);
      stats->modelParent->SetParent(stage ? &stage->transform() : nullptr, false);
    }
    if (stats && stats->billBoard) stats->billBoard->transform().SetLocalPosition({0, 1.4f, 0});
    if (!Rendered(root.world())) {
      BattleUnit::AddParts(root);
      FitCapsule(root);
      return;
    }
    if (stats && stats->zoneLight) {
      stats->zoneLight->transform().SetLocalPosition({0, -1.45f, 0});
      BoardArt::BuildZoneLight(*stats->zoneLight);
    }
    if (stats && stats->healthBar) BuildBarView(stats->healthBar->gameObject(), stats->healthBar);
    BattleUnit::AddParts(root);
    FitCapsule(root);
  });
}

bool Rendered(World& world) { return RenderSystem::Attached() || world.Find<AsIfDrawn>(); }

void Install(World& world) {
  static bool registered = false;
  if (!registered) {
    ArtMaterials::RegisterAll();
    registered = true;
  }
  GameServices& services = GameServices::Of(world);
  const bool rendered = Rendered(world);
  services.Fill<SceneCatalogue>(rendered);
  if (rendered)
    services.Fill<SceneLooks>(world);
  else
    services.Fill<HeadlessLooks>();
  services.Fill<SceneCamera>(world);
  services.Fill<SceneFeedback>(world);
  services.Fill<SceneBoard>(world);
}

}  // namespace SceneArt
