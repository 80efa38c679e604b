/*
 * Builds a small show-case scene and runs it as a program. RunDemo initialises the application,
 * opens sound where it is built in, calls BuildDemoScene, installs a per-frame callback and enters
 * the loop. BuildDemoScene clears the shared handles, fills the world, adds the interface and
 * finally a DemoDriver, which moves the player and fades the panel through those handles on each
 * update. The button's callback counts presses in the same handles, and RunDemo logs that count at
 * the end. Handles of a part that is compiled out stay null, so DemoDriver tests each one before
 * use.
 */
#include "engine/platform/Demo.h"

#include <cmath>
#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#if MR_HAVE_INPUT
#include "engine/input/Input.h"
#endif
#if MR_HAVE_UI
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#endif
#if MR_HAVE_AUDIO
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SfxSynth.h"
#endif

namespace engine {

namespace {

// One set for the whole process, shared by the builders, DemoDriver and the sound callback. The
// pointers own nothing, so they are good only while the world's objects live.
DemoHandles handles;

// Each call makes a new Material, even for a name used before. To share one between renderers,
// keep the returned pointer, as the tree and eye materials do.
std::shared_ptr<Material> Mat(const char* name, uint32_t hex, ShadingMode m = ShadingMode::Lit) {
  auto mat = std::make_shared<Material>(name, Color::Hex(hex), m);
  return mat;
}

// The 5x7 board as one code-built mesh: a raised tile per cell, hero rows tinted warm.
std::shared_ptr<Mesh> BoardMesh() {
  auto board = std::make_shared<Mesh>();
  // Tiles are 3.7 wide on a pitch of 4, which leaves a gap of 0.3 between neighbours. The one tile
  // mesh is built once and appended 35 times with different offsets and tints.
  auto tile = Mesh::RoundedBox({3.7f, 0.3f, 3.7f}, 0.12f, 2);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x) {
      bool hero = y < 3;
      // Checkerboard: an even sum takes the light shade, so cell (0, 0) is light and (1, 0) dark.
      // Rows 0 to 2 use the hero pair of colours, rows 3 to 6 the other pair.
      bool light = (x + y) % 2 == 0;
      Color c = hero ? (light ? Color::Hex(0xF3E3B5) : Color::Hex(0xE8D199))
                     : (light ? Color::Hex(0xCFE3F0) : Color::Hex(0xB7D3E8));
      // Centres the grid on the origin: x runs from -8 to 8 and z from -12 to 12. The cell lambda
      // in BuildWorld repeats this formula to place the units, so change both together.
      board->Append(*tile, Mat4::TRS({4.0f * x - 8, 0.15f, 4.0f * y - 12}, Quat::Identity(), Vec3::One()), c);
    }
  return board;
}

// A chibi unit: a big round head on a small body, with a blob shadow, a health bar and a name tag.
GameObject* Unit(World& w, const char* name, Vec3 pos, uint32_t body, float hp, bool enemy) {
  GameObject* root = w.CreateObject(name);
  root->transform().SetPosition(pos);
  // Heroes stand at low z and look towards +z; enemies are turned by 180 degrees to face them. The
  // eyes, at positive local z, show which side is the front.
  root->transform().SetRotation(Quat::Euler(0, enemy ? 180.0f : 0.0f, 0));
  // Function statics: the first unit builds these meshes and materials and later units share them.
  // They stay alive after the world is gone. The body and hat materials below are made per unit
  // because their colour differs.
  static auto bodyMesh = Mesh::Capsule(0.55f, 1.5f);
  static auto headMesh = Mesh::Sphere(0.62f, 28, 18);
  static auto eyeMesh = Mesh::Sphere(0.11f, 12, 8);
  static auto eyeMat = Mat("Eye", 0x1E1E28, ShadingMode::Unlit);
  static auto skin = Mat("Skin", 0xFFD9B8);
  GameObject* b = w.CreateObject("Body", &root->transform());
  b->transform().SetLocalPosition({0, 0.95f, 0});
  b->AddComponent<MeshRenderer>(bodyMesh, Mat("Body", body));
  GameObject* h = w.CreateObject("Head", &root->transform());
  h->transform().SetLocalPosition({0, 2.05f, 0});
  auto* hr = h->AddComponent<MeshRenderer>(headMesh, skin);
  hr->GetMaterial()->smoothness = 0.45f;
  for (float side : {-0.22f, 0.22f}) {
    GameObject* e = w.CreateObject("Eye", &h->transform());
    // The eye's centre lies about 0.585 from the centre of the head, whose radius is 0.62. With
    // its own radius of 0.11 the eye reaches 0.695 and so shows through the surface; a larger head
    // would swallow it.
    e->transform().SetLocalPosition({side, 0.05f, 0.54f});
    e->AddComponent<MeshRenderer>(eyeMesh, eyeMat);
  }
  GameObject* hat = w.CreateObject("Hat", &h->transform());
  hat->transform().SetLocalPosition({0, 0.55f, 0});
  static auto hatMesh = Mesh::Cone(0.45f, 0.6f);
  hat->AddComponent<MeshRenderer>(hatMesh, Mat("Hat", body));
  root->AddComponent<BlobShadow>()->radius = 0.9f;
  GameObject* bar = w.CreateObject("HealthBar", &root->transform());
  auto* bb = bar->AddComponent<Billboard>();
  bb->kind = BillboardKind::Bar;
  bb->offset = {0, 3.25f, 0};
  bb->size = {1.6f, 0.28f};
  // The bar gets its fill here once, as a fraction: 0.45 for Monster_M_Lv1 and 1 for a full bar.
  // Nothing in the demo changes it afterwards.
  bb->fillAmount = hp;
  bb->color = enemy ? Color::Hex(0xF0554A) : Color::Hex(0x5BD15B);
  bb->border = 0.06f;
  return root;
}

// Creates everything outside the interface and stores the player in the handles. Objects that
// refer to others come after them: the bolt and coin text read unit positions, and the run camera
// needs the player's transform.
void BuildWorld(World& w) {
  RenderSettings& settings = RenderSettings::Of(w);
  // Reset comes first, so settings left from earlier use of this world do not mix with the three
  // ambient colours set below.
  settings.Reset();
  settings.ambientSky = Color::Hex(0xC9DDF5);
  settings.ambientEquator = Color::Hex(0xA6B3C6);
  settings.ambientGround = Color::Hex(0x847A6C);

  // Camera rig: the brain on the real camera, two virtual cameras (board and player).
  GameObject* camGo = w.CreateObject("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::Gradient;
  cam->backgroundColor = Color::Hex(0x8FD0F5);
  cam->backgroundBottom = Color::Hex(0xE9F6FF);
  cam->fieldOfView = 50;
  // This blend is what shows when DemoDriver raises RunCam's priority: the view eases from the
  // board to the player instead of cutting.
  camGo->AddComponent<CameraBrain>()->defaultBlend = {BlendStyle::EaseInOut, 2.0f};

  GameObject* sun = w.CreateObject("Directional Light");
  sun->transform().SetRotation(Quat::Euler(55, -35, 0));
  sun->AddComponent<Light>();

  GameObject* ground = w.CreateObject("Arena");
  ground->AddComponent<MeshRenderer>(Mesh::Plane({80, 80}), Mat("Grass", 0x8CCB6B));
  GameObject* rim = w.CreateObject("ArenaRim");
  rim->transform().SetPosition({0, 0.2f, -2});
  rim->AddComponent<MeshRenderer>(Mesh::RoundedBox({22, 0.4f, 30}, 0.2f, 2), Mat("Stone", 0xD8CBB5));
  GameObject* board = w.CreateObject("Board");
  board->transform().SetPosition({0, 0.35f, 0});
  // The tints are part of the board mesh, so a single white material serves all the tiles.
  board->AddComponent<MeshRenderer>(BoardMesh(), Mat("Tiles", 0xFFFFFF));

  // A road curving away behind the board.
  std::vector<Vec3> ctrl = {{0, 0.02f, -14}, {0, 0.02f, -24}, {-8, 0.02f, -34}, {4, 0.02f, -48}, {0, 0.02f, -60}};
  GameObject* road = w.CreateObject("Road");
  // The lambda reads ctrl by reference, so the control points must stay in place while the ribbon
  // is built.
  road->AddComponent<MeshRenderer>(Mesh::Ribbon([&](float t) { return CatmullRom(ctrl, t); }, 80, 6),
                                   Mat("Road", 0xF4B860));

  // Trees around the arena.
  auto trunk = Mesh::Cylinder(0.25f, 1.4f, 12);
  auto crown = Mesh::Sphere(1.3f, 20, 14);
  auto trunkMat = Mat("Trunk", 0x9B6B43), leafMat = Mat("Leaves", 0x4FB061);
  // Odd trees go to the right, even ones to the left, and i % 3 varies the distance so that the
  // rows look less regular. For i = 4 the tree stands at x = -14.5, z = -1.2; for i = 5 at x =
  // 15.5, z = 2.
  for (int i = 0; i < 10; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    Vec3 p{side * (13.5f + (i % 3)), 0, -14.0f + i * 3.2f};
    GameObject* t = w.CreateObject("Tree");
    t->transform().SetPosition(p);
    GameObject* tr = w.CreateObject("Trunk", &t->transform());
    tr->transform().SetLocalPosition({0, 0.7f, 0});
    tr->AddComponent<MeshRenderer>(trunk, trunkMat);
    GameObject* cr = w.CreateObject("Crown", &t->transform());
    cr->transform().SetLocalPosition({0, 2.2f, 0});
    cr->AddComponent<MeshRenderer>(crown, leafMat);
    t->AddComponent<BlobShadow>()->radius = 1.4f;
  }

  // Heroes on the warm rows, monsters on the cool ones (cell (x, y) at (4x - 8, 4y - 12)).
  auto cell = [](int x, int y) { return Vec3{4.0f * x - 8, 0.5f, 4.0f * y - 12}; };
  GameObject* h1 = Unit(w, "Hero_M_Lv1", cell(1, 1), 0x3D8BFF, 0.9f, false);
  Unit(w, "Hero_R_Lv2", cell(3, 0), 0x9B5CFF, 0.6f, false);
  Unit(w, "Hero_M_Lv3", cell(2, 2), 0xFF9F1C, 1.0f, false);
  GameObject* m1 = Unit(w, "Monster_M_Lv1", cell(1, 4), 0xE84855, 0.45f, true);
  Unit(w, "Monster_R_Lv2", cell(3, 5), 0x2EC4B6, 0.8f, true);
  Unit(w, "Monster_M_Lv2", cell(2, 6), 0x6C757D, 1.0f, true);

  // A bolt between a hero and a monster.
  GameObject* bolt = w.CreateObject("Bolt");
  auto* lr = bolt->AddComponent<LineRenderer>();
  // A fixed seed gives the bolt the same jagged shape on each run, which keeps screenshots
  // comparable.
  Rng rng(7);
  // The end points are read once, here, and raised by 2 above the units' feet. The bolt would not
  // follow if a unit moved.
  lr->SetPositions(LineRenderer::JaggedBolt(h1->transform().Position() + Vec3{0, 2, 0},
                                            m1->transform().Position() + Vec3{0, 2, 0}, 10, 0.5f, rng));
  lr->startWidth = 0.25f;
  lr->endWidth = 0.12f;
  lr->startColor = Color::Hex(0xA8F0FF);
  lr->endColor = Color::Hex(0x5AC8FF);

  // Sparkles over the merge cell, and a hit puff.
  GameObject* fx = w.CreateObject("Sparkles");
  // Cell (2, 2) is (0, 0.5, -4), where Hero_M_Lv3 stands, so the emitter sits at (0, 1, -4).
  fx->transform().SetPosition(cell(2, 2) + Vec3{0, 0.5f, 0});
  fx->transform().SetRotation(Quat::Euler(-90, 0, 0));
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->main.startLifetime = {0.8f, 1.4f};
  ps->main.startSpeed = {2, 4};
  ps->main.startSize = {0.25f, 0.5f};
  ps->main.startColor = Color::Hex(0xFFE66D);
  ps->main.startColor2 = Color::Hex(0xFFFFFF);
  ps->main.randomColorBetween = true;
  ps->main.gravityModifier = 0.35f;
  ps->main.simulationSpace = SimulationSpace::World;
  ps->emission.rateOverTime = 40;
  ps->shape.angle = 20;
  ps->shape.radius = 0.6f;
  ps->overLifetime.enabled = true;
  ps->overLifetime.size = Curve::Linear(1, 0.2f);
  ps->overLifetime.color = Gradient::Fade(Color::White());
  ps->render.additive = true;

  // Floating coin text and a gate counter.
  GameObject* coin = w.CreateObject("CoinText");
  // Placed in world space from the monster's position, not as its child: (-4, 0.5, 4) gives (-3.2,
  // 4.6, 4), which is higher than the health bar.
  coin->transform().SetPosition(m1->transform().Position() + Vec3{0.8f, 4.1f, 0});
  auto* ct = coin->AddComponent<WorldText>();
  ct->text = "+25";
  ct->color = Color::Hex(0xFFD23F);
  ct->fontSize = 0.9f;

  // The player box that the joystick drives, with its own follow camera.
  GameObject* player = w.CreateObject("PlayerBox");
  // Starts beyond the board's near edge, by the road, and inside the range to which DemoDriver
  // clamps the box.
  player->transform().SetPosition({0, 0.9f, -18});
  player->AddComponent<MeshRenderer>(Mesh::RoundedBox({1.6f, 1.6f, 1.6f}, 0.3f, 3), Mat("Player", 0x3A86FF));
  player->AddComponent<BlobShadow>()->radius = 1.2f;
  // A child of the player, so the text travels with the box without any code in DemoDriver.
  GameObject* gate = w.CreateObject("GateText", &player->transform());
  gate->transform().SetLocalPosition({0, 2.0f, 0});
  auto* gt = gate->AddComponent<WorldText>();
  gt->text = "x2";
  gt->fontSize = 1.0f;
  handles.player = player;

  GameObject* boardCam = w.CreateObject("BoardCam");
  boardCam->transform().SetPositionAndRotation({0, 27, -27}, Quat::Euler(47, 0, 0));
  auto* bv = boardCam->AddComponent<VirtualCamera>();
  // The higher priority wins, so the board view (10) is live first and RunCam (5) waits.
  // DemoDriver later lifts RunCam to 20; keep this value between those two or the hand-over is
  // lost.
  bv->priority = 10;
  bv->lens.fieldOfView = 50;

  GameObject* runCam = w.CreateObject("RunCam");
  auto* rv = runCam->AddComponent<VirtualCamera>();
  rv->priority = 5;
  rv->SetFollow(&player->transform());
  rv->SetLookAt(&player->transform());
  rv->followOffset = {0, 9, -12};
  rv->lookAtOffset = {0, 1, 6};
  rv->lens.fieldOfView = 55;
}

#if MR_HAVE_UI
// Makes an interface object with its layer and RectTransform set. The caller must still give it a
// rectangle, through Place, Stretch or the anchors.
ui::RectTransform* UiObject(World& w, const char* name, Transform* parent) {
  GameObject* go = w.CreateObject(name, parent);
  go->SetLayer(ui::kUiLayer);
  return go->AddComponent<ui::RectTransform>();
}

// Builds the canvas and its children and stores the button, joystick and panel in the handles. The
// caller supplies the sound action, so this code does not depend on audio being compiled in.
void BuildInterface(World& w, std::function<void()> playSound) {
  using namespace ui;
  GameObject* canvasGo = w.CreateObject("Canvas");
  canvasGo->SetLayer(kUiLayer);
  canvasGo->AddComponent<Canvas>();
  Transform* root = &canvasGo->transform();

  // Title bar.
  RectTransform* top = UiObject(w, "TopBar", root);
  top->Place({0.5f, 1}, {1000, 140}, {0, -40});
  top->gameObject().AddComponent<Image>(SpriteShape::Panel)->color = Color::Hex(0x2B3A67, 0.85f);
  RectTransform* title = UiObject(w, "Title", &top->transform());
  title->Stretch();
  auto* tt = title->gameObject().AddComponent<Text>("Merge Rescue demo");
  tt->fontSize = 56;
  tt->bold = true;
  tt->outlineWidth = 3;

  // The sound button.
  RectTransform* btn = UiObject(w, "SoundButton", root);
  btn->Place({0.5f, 0}, {460, 150}, {0, 520});
  btn->gameObject().AddComponent<Image>(SpriteShape::Button)->color = Color::Hex(0xFFB703);
  auto* button = btn->gameObject().AddComponent<Button>();
  // The callback is copied into the listener because playSound is a parameter and ends with this
  // function, while the button lives on.
  button->onClick.AddForever([playSound] { playSound(); });
  RectTransform* label = UiObject(w, "Label", &btn->transform());
  label->Stretch();
  auto* lt = label->gameObject().AddComponent<Text>("Play sound");
  lt->fontSize = 58;
  lt->bold = true;
  lt->outlineWidth = 3;
  handles.button = button;

  // The joystick over the lower part of the screen.
  RectTransform* area = UiObject(w, "JoystickArea", root);
  area->anchorMin = {0, 0};
  // The area spans the full width and the lowest 22 percent of the canvas; the zero sizeDelta adds
  // nothing to the anchors. The scripted drag in RunDemo starts at 0.11 of the height, the middle
  // of this band.
  area->anchorMax = {1, 0.22f};
  area->sizeDelta = {};
  area->gameObject().AddComponent<Image>()->color = Color::Clear();
  RectTransform* base = UiObject(w, "Base", &area->transform());
  base->Place({0.5f, 0.5f}, {300, 300});
  base->gameObject().AddComponent<Image>(SpriteShape::Ring)->color = Color{1, 1, 1, 0.8f};
  RectTransform* knob = UiObject(w, "Knob", &base->transform());
  knob->Place({0.5f, 0.5f}, {130, 130});
  knob->gameObject().AddComponent<Image>(SpriteShape::Circle)->color = Color::Hex(0xFFFFFF, 0.95f);
  auto* stick = area->gameObject().AddComponent<Joystick>();
  // Joystick sits on the wide area but works with the ring and the knob, so both must exist before
  // they are assigned here.
  stick->background = base;
  stick->handle = knob;
  handles.joystick = stick;

  // A panel that fades in and out.
  RectTransform* panel = UiObject(w, "FadingPanel", root);
  panel->Place({0.5f, 1}, {720, 200}, {0, -240});
  panel->gameObject().AddComponent<Image>(SpriteShape::Panel)->color = Color::Hex(0xFFFFFF, 0.92f);
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  // Keeps the panel from catching pointer input, whatever its alpha is at that moment.
  group->blocksRaycasts = false;
  RectTransform* msg = UiObject(w, "Message", &panel->transform());
  msg->Stretch();
  auto* mt = msg->gameObject().AddComponent<Text>("Drag the joystick!");
  mt->fontSize = 52;
  mt->bold = true;
  mt->color = Color::Hex(0x2B3A67);
  handles.panel = group;
}
#endif

// Moves the box with the joystick (or the arrow keys), fades the panel.
class DemoDriver : public Component {
 public:
  // Keys add to the stick's direction and opposite keys cancel out. At 8 units a second, a full
  // push over a frame of 1/60 s moves the box by about 0.13.
  void Update() override {
    Vec2 dir;
#if MR_HAVE_UI
    // The handles hold plain Component pointers so that Demo.h needs no interface headers. The
    // cast relies on BuildInterface having stored a Joystick here.
    if (auto* j = static_cast<ui::Joystick*>(handles.joystick)) dir = j->Direction();
#endif
#if MR_HAVE_INPUT
    if (Input::Of(world()).GetKey(Key::Left)) dir.x -= 1;
    if (Input::Of(world()).GetKey(Key::Right)) dir.x += 1;
    if (Input::Of(world()).GetKey(Key::Up)) dir.y += 1;
    if (Input::Of(world()).GetKey(Key::Down)) dir.y -= 1;
#endif
    if (GameObject* p = handles.player) {
      Vec3 pos = p->transform().Position() + Vec3{dir.x, 0, dir.y} * (8.0f * Time::Of(*this).DeltaTime());
      // Clamped after the move, so the box stops at the border however long the frame was. The
      // limit of -60 in z is the road's last control point.
      pos.x = math::Clamp(pos.x, -10.0f, 10.0f);
      pos.z = math::Clamp(pos.z, -60.0f, 12.0f);
      p->transform().SetPosition(pos);
      // The box spins at 180 degrees a second only while the direction is longer than 0.1, since
      // the test compares the square with 0.01.
      if (dir.SqrLength() > 0.01f) p->transform().Rotate({0, 180 * Time::Of(*this).DeltaTime(), 0});
    }
#if MR_HAVE_UI
    // Alpha swings between 0 and 1 and repeats about every 3.14 seconds: 1 at time 0, 0 near 1.57.
    if (auto* g = static_cast<ui::CanvasGroup*>(handles.panel))
      g->alpha = 0.5f + 0.5f * std::cos(static_cast<float>(Time::Of(*this).Elapsed()) * 2.0f);
#endif
    // After a few seconds hand over to the run camera; the brain blends.
    if (!switched_ && Time::Of(*this).Elapsed() - start_ > 4) {
      switched_ = true;
      if (GameObject* rc = world().Find("RunCam"))
        if (auto* v = rc->GetComponent<VirtualCamera>()) v->priority = 20;
    }
  }
  void Start() override { start_ = Time::Of(*this).Elapsed(); }

 private:
  double start_ = 0;
  bool switched_ = false;
};

}  // namespace

// Starts over with fresh handles, so a second call also changes what an earlier returned reference
// shows. The world must outlive the button, whose sound callback keeps a reference to it.
DemoHandles& BuildDemoScene(World& world) {
  handles = DemoHandles{};
  BuildWorld(world);
  std::function<void()> play = [] { ++handles.soundsPlayed; };
#if MR_HAVE_AUDIO
  // Replaces the callback that only counts. The press is counted even if the world has no Mixer,
  // so the total does not depend on sound output.
  play = [&world] {
    ++handles.soundsPlayed;
    // Synthesized at the first press and reused by later ones.
    static std::shared_ptr<audio::AudioClip> clip = [] {
      audio::SfxDefinition def;
      audio::SfxLayer layer;
      layer.voice.wave = audio::Wave::Square;
      layer.voice.freq = 520;
      layer.voice.slide = 1.5f;
      layer.voice.sustain = 0.06f;
      layer.voice.decay = 0.18f;
      layer.voice.punch = 0.4f;
      layer.notes = {{520, 0}, {780, 0.08f}};
      def.layers.push_back(layer);
      return std::make_shared<audio::AudioClip>(audio::Synthesize(def, "demo_button"));
    }();
    if (auto* m = world.Find<audio::Mixer>()) m->Play(clip, {0.7f, false, "demo"});
  };
#endif
#if MR_HAVE_UI
  BuildInterface(world, play);
#endif
  world.CreateObject("DemoDriver")->AddComponent<DemoDriver>();
  return handles;
}

// Returns 1 if the application cannot start, otherwise the code from Run. The world is declared
// before the application and is therefore destroyed after it.
int RunDemo(const AppOptions& options) {
  World world;
  Application app(options);
  std::string why;
  if (!app.Init(world, &why)) {
    Log::Error("Demo: " + why);
    return 1;
  }
#if MR_HAVE_AUDIO
  // Stored in the world so that the button's callback can find it there.
  audio::Mixer& mixer = world.Emplace<audio::Mixer>();
  if (options.backend == Backend::Windowed) {
    // A missing sound device costs only a warning; the demo goes on in silence.
    if (!mixer.Open(std::make_unique<audio::SdlAudioBackend>(), &why)) Log::Warning("Demo: no sound: " + why);
  } else {
    mixer.Open(std::make_unique<audio::HeadlessAudioBackend>());
  }
#endif
  BuildDemoScene(world);
#if MR_HAVE_INPUT
  // Without a window nobody touches the screen: drag the joystick right and up, then tap the button.
  bool scripted = options.backend != Backend::Windowed;
  int frame = 0;
  // Captures locals by reference, which holds because Run is called and returns within this
  // function.
  app.beforeFrame = [&] {
    ++frame;
#if MR_HAVE_AUDIO
    // Sound moves on by a fixed 1/60 s per frame, whatever time the frame really took.
    mixer.Advance(1.0 / 60);
#endif
    if (!scripted) return;
    float w = static_cast<float>(Screen::Of(world).Width()), h = static_cast<float>(Screen::Of(world).Height());
    // frame was already raised above, so the first callback sees 1. The drag ends to the right of
    // and above the middle of the joystick area.
    if (frame == 20) Input::Of(world).InjectDrag({w * 0.5f, h * 0.11f}, {w * 0.62f, h * 0.16f}, 20, 1);
    // Aims at 600 on a canvas 1920 high, to hit the button that BuildInterface places at 520 with
    // a height of 150. Move the two together.
    if (frame == 50) Input::Of(world).InjectTap({w * 0.5f, h * (600.0f / 1920)});
  };
#endif
  int code = app.Run();
  Log::Info("Demo: " + std::to_string(app.FramesRun()) + " frames, " + std::to_string(handles.soundsPlayed) +
            " button sounds");
  app.Shutdown();
  return code;
}

}  // namespace engine
