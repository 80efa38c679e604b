/*
 * Puts models on the objects of the running level, which bring their own components and named
 * nodes. DressRoad lays one mesh along the spline, then passes each child of the root to
 * DressChild, which picks a model by component first and by object name after that. Parts are hung
 * on the node they should move with, such as a pivot or a blade, so they follow it without code of
 * their own. DressMaster and DressEnemyMaster put a unit model under a Pose object that MasterPose
 * drives from the animation state. DressBall adds a look to an existing template.
 */
#include "game/art/RunArt.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/spline/SplineComputer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/EffectArt.h"
#include "game/art/MeshBuilder.h"
#include "game/art/UnitArt.h"
#include "game/board/RoadTemplate.h"
#include "game/run/RoadItem.h"
#include "game/run/RunRoad.h"
#include "game/run/RunnerCoin.h"
#include "game/run/RunnerKey.h"
#include "game/run/Rotator.h"
#include "game/run/SmoothWave.h"
#include "game/run/ZuboGate.h"
#include "game/run/ZuboMasterAnimation.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/Zuboball.h"

using namespace engine;

namespace {

const Color kRoad = Color::Hex(0xE9D8B4), kRoadEdge = Color::Hex(0xC9A66B), kKerbA = Color::Hex(0xF04A3A),
            kKerbB = Color::Hex(0xFFFFFF), kSteel = Color::Hex(0xB8C4CC), kDark = Color::Hex(0x4A3B35),
            kGold = Color::Hex(0xFFC928), kWood = Color::Hex(0x9A6334), kRed = Color::Hex(0xE8412F);

GameObject* Part(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh, Vec3 local = {},
               std::shared_ptr<Material> material = nullptr) {
  // The part is a child of the object it dresses, so local is relative to that object and the part
  // follows it. Without a material it gets the vertex-lit one, which suits meshes that carry their
  // colours in their vertices.
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(local);
  go->AddComponent<MeshRenderer>(std::move(mesh), material ? std::move(material) : ArtMaterials::VertexLit());
  return go;
}

// A burst that waits to be played: the master's cheer sparkles and its soul leaving.
ParticleSystem* Burst(GameObject& parent, const std::string& name, Vec3 local, Color a, Color b, int count,
                      float speed, float rise) {
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(local);
  auto* ps = go->AddComponent<ParticleSystem>();
  // Together with the Stop below, this keeps the burst silent until something plays it.
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.startLifetime = MinMax(0.8f, 1.4f);
  // Speed is the upper end of the range: 5 gives particles that start at 2.5 to 5.
  ps->main.startSpeed = MinMax(speed * 0.5f, speed);
  ps->main.startSize = MinMax(0.35f, 0.8f);
  ps->main.startColor = a;
  ps->main.startColor2 = b;
  ps->main.randomColorBetween = true;
  // Negative gravity lifts the particles: a rise of 0.35 pulls them up with 35% of gravity's
  // strength.
  ps->main.gravityModifier = -rise;
  // Particles stay where they were emitted instead of being dragged along by a running master.
  ps->main.simulationSpace = SimulationSpace::World;
  ps->emission.rateOverTime = 0;
  // One burst at time 0 emits the whole count; the continuous rate above is 0, so nothing else
  // comes out.
  ps->emission.bursts.push_back({0, MinMax(static_cast<float>(count)), 1, 0.01f});
  ps->shape.shape = ParticleShape::Sphere;
  ps->shape.radius = 0.8f;
  ps->render.additive = true;
  ps->Stop();
  return ps;
}

// The road: a sand-coloured strip with red and white kerbs, one mesh along the spline.
std::shared_ptr<Mesh> RoadMesh(const SplineComputer& spline, float halfWidth, const ArenaColors& land) {
  auto mesh = std::make_shared<Mesh>();
  const double length = spline.CalculateLength();
  // Aims at strips about 2 units long, but never fewer than 8: a length of 101 gives 50 strips of
  // 2.02, a length of 6 still gives 8 of 0.75.
  const int steps = std::max(8, static_cast<int>(length / 2.0));
  // Every quad gets four vertices of its own. Sharing them between neighbours would blend the
  // colours across the stripes and round off the kerbs' edges. The order of the corners decides
  // which way the quad faces.
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col) {
    const uint32_t i = static_cast<uint32_t>(mesh->vertices.size());
    for (Vec3 v : {a, b, c, d}) {
      mesh->vertices.push_back(v);
      mesh->colors.push_back(col);
    }
    mesh->triangles.insert(mesh->triangles.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  };
  // The road and its meadow reach back behind the start, where the camera looks while the master waits.
  constexpr int kLeadIn = 12;
  std::vector<SplineSample> samples;
  const SplineSample first = spline.Evaluate(0);
  // Runs from the farthest point, 24 units back, to the nearest, 2 units back, so that the samples
  // stay in travel order. Each copies the first sample's directions, which makes the lead-in a
  // straight extension.
  for (int k = kLeadIn; k > 0; --k) {
    SplineSample back = first;
    back.position = first.position - first.forward * (2.0f * static_cast<float>(k));
    samples.push_back(back);
  }
  // Both ends are included, so this adds steps + 1 samples. The cast to double matters: an integer
  // division would give 0 for every k but the last.
  for (int k = 0; k <= steps; ++k) samples.push_back(spline.Evaluate(static_cast<double>(k) / steps));
  SplineSample prev = samples.front();
  // Starts at 1 because each strip joins a sample to the one before it.
  for (int k = 1; k < static_cast<int>(samples.size()); ++k) {
    const SplineSample& s = samples[static_cast<size_t>(k)];
    // Kerbs change colour every second strip and the surface every strip: k = 1 is white, 2 and 3
    // are red, 4 and 5 are white again.
    const Color kerb = (k / 2) % 2 ? kKerbA : kKerbB;
    const Color surface = k % 2 ? kRoad : Color::Lerp(kRoad, kRoadEdge, 0.18f);
    auto at = [](const SplineSample& p, float x, float y) { return p.position + p.right * x + Vec3{0, y, 0}; };
    quad(at(prev, -halfWidth, 0.02f), at(s, -halfWidth, 0.02f), at(s, halfWidth, 0.02f), at(prev, halfWidth, 0.02f),
         surface);
    for (float side : {-1.0f, 1.0f}) {
      const float in = side * halfWidth, out = side * (halfWidth + 0.9f);
      // Sorting the two edges keeps the corners in left-to-right order on both sides, so both kerb
      // tops face up. For a half width of 8 the left kerb runs from -8.9 to -8, the right one from
      // 8 to 8.9.
      const float lo = std::min(in, out), hi = std::max(in, out);
      quad(at(prev, lo, 0.35f), at(s, lo, 0.35f), at(s, hi, 0.35f), at(prev, hi, 0.35f), kerb);
      const float edge = side < 0 ? lo : hi;
      // The outer walls list their corners in opposite vertical order, so that the left one faces
      // left and the right one faces right. With the same order on both, one of them would face
      // inwards.
      if (side < 0) quad(at(prev, edge, -1.5f), at(s, edge, -1.5f), at(s, edge, 0.35f), at(prev, edge, 0.35f), kDark);
      else quad(at(prev, edge, 0.35f), at(s, edge, 0.35f), at(s, edge, -1.5f), at(prev, edge, -1.5f), kDark);
    }
    // The map's ground either side, down by the kerbs' foot.
    const Color grass = k % 2 ? land.ground : Color::Lerp(land.ground, land.groundAlt, 0.4f);
    // The ground starts at the foot of the kerb wall, so the 0.9 and the -1.5 have to match the
    // kerb's width and depth above, or a gap opens. It ends 60 units from the centre line.
    quad(at(prev, -60, -1.5f), at(s, -60, -1.5f), at(s, -halfWidth - 0.9f, -1.5f), at(prev, -halfWidth - 0.9f, -1.5f), grass);
    quad(at(prev, halfWidth + 0.9f, -1.5f), at(s, halfWidth + 0.9f, -1.5f), at(s, 60, -1.5f), at(prev, 60, -1.5f), grass);
    prev = s;
  }
  // Needs the finished triangle list, so it comes after the last quad.
  mesh->RecalculateNormals();
  return mesh;
}

// Counter above a cage.
class GateCounterView : public Component {
 public:
  // DressGate fills these three after adding the component, so the methods have to cope with each
  // of them being null.
  ZuboGate* gate = nullptr;
  WorldText* text = nullptr;
  MeshRenderer* cageBars = nullptr;
  void OnEnable() override {
    if (!gate) return;
    subs_ += gate->onAmountChanged.Subscribe([this](int n) { Refresh(n); });
    subs_ += gate->onShowAmount.Subscribe([this](bool on) { if (text) text->SetEnabled(on); });
    subs_ += gate->onReleased.Subscribe([this] {
      if (cageBars) cageBars->gameObject().SetActive(false);
      if (text) text->SetEnabled(false);
    });
    // The events report later changes only; the starting amount has to be read from the gate.
    Refresh(gate->Amount());
  }
  // The handlers capture this view, so they are dropped when it is disabled and the gate no longer
  // calls into it.
  void OnDisable() override { subs_.Clear(); }
  void Refresh(int n) {
    if (!text) return;
    // An amount of 3 shows a white "3"; 0 or less shows the green text.
    text->text = n > 0 ? std::to_string(n) : "FREE!";
    text->color = n > 0 ? Color::White() : Color::Hex(0x7CFF6B);
  }

 private:
  Subscriptions subs_;
};

// Spins or bobs a look (coins and balls on the road).
class Spin : public Component {
 public:
  float degreesPerSecond = 120;
  // Scaled by the frame's time, so the speed does not depend on the frame rate: 120 degrees per
  // second is a full turn in 3 seconds.
  void Update() override { transform().Rotate({0, degreesPerSecond * Time::Of(*this).DeltaTime(), 0}); }
};

// Poses the master's model from its animation state: running bounce, cheer hop, fall.
class MasterPose : public Component {
 public:
  ZuboMasterAnimation* anim = nullptr;
  void Update() override {
    if (!anim) return;
    t_ += Time::Of(*this).DeltaTime();
    const std::string& s = anim->state;
    // The pose is worked out afresh every frame. A state with no branch below leaves both at zero,
    // which puts the model upright at its parent's origin.
    Vec3 pos{}, euler{};
    // The absolute value of the sine never goes below the ground and touches it once per half
    // wave, so each hop lasts pi / 11, about 0.29 seconds. The comma keeps the forward lean under
    // the same if.
    if (s == ZuboMasterAnimation::RunState) pos.y = std::fabs(std::sin(t_ * 11.0f)) * 0.25f, euler.x = 8;
    else if (s == ZuboMasterAnimation::HappinessState) pos.y = std::fabs(std::sin(t_ * 9.0f)) * 0.9f;
    else if (s == ZuboMasterAnimation::DanceVictoryState) euler.y = std::sin(t_ * 6.0f) * 35.0f, pos.y = std::fabs(std::sin(t_ * 6.0f)) * 0.4f;
    else if (s == ZuboMasterAnimation::DieState || s == ZuboMasterAnimation::HurtState)
      euler.x = s == ZuboMasterAnimation::DieState ? -85.0f : -25.0f;
    transform().SetLocalPosition(pos);
    transform().SetLocalEulerAngles(euler);
  }

 private:
  float t_ = 0;
};

std::shared_ptr<Mesh> BallMesh(float d) {
  MeshBuilder b;
  b.Add(Prim::Sphere, {0, 0, 0}, {d, d, d}, kRed);
  // Half as high as the ball but 1% wider, so it is hidden inside except for a thin white band
  // just below the middle.
  b.Add(Prim::Sphere, {0, -d * 0.04f, 0}, {d * 1.01f, d * 0.5f, d * 1.01f}, Color::White());
  // Turned to point along Z, the button spans 0.42 to 0.52 of d and so stands slightly out of the
  // ball's surface at 0.5.
  b.Add(Prim::Cylinder, {0, 0, d * 0.47f}, {d * 0.3f, d * 0.1f, d * 0.3f}, kDark, {90, 0, 0});
  return b.Build();
}

void DressGate(GameObject& go, ZuboGate& gate) {
  MeshBuilder base;
  base.Add(Prim::RoundedBox, {0, 0.95f, 0}, {4.4f, 0.3f, 2.6f}, kWood);
  base.Add(Prim::RoundedBox, {0, 5.0f, 0}, {4.4f, 0.35f, 2.6f}, kWood);
  Part(go, "CageFrame", base.Build());
  // The bars are a mesh apart from the frame so that a release can hide them and leave the frame
  // standing. They run from y = 1 to 5 and end inside the two boards, which hides their cut ends.
  MeshBuilder bars;
  for (int i = 0; i < 6; ++i)
    for (float z : {-1.1f, 1.1f}) bars.Add(Prim::Cylinder, {-1.9f + i * 0.76f, 3.0f, z}, {0.16f, 4.0f, 0.16f}, kSteel);
  for (float x : {-2.0f, 2.0f})
    for (int i = 0; i < 3; ++i) bars.Add(Prim::Cylinder, {x, 3.0f, -0.7f + i * 0.7f}, {0.16f, 4.0f, 0.16f}, kSteel);
  GameObject* barsGo = Part(go, "CageBars", bars.Build());
  GameObject* label = go.world().CreateObject("Counter", &go.transform());
  label->transform().SetLocalPosition({0, 6.6f, 0});
  auto* text = label->AddComponent<WorldText>();
  text->fontSize = 1.5f;
  auto* view = go.AddComponent<GateCounterView>();
  view->gate = &gate;
  view->text = text;
  view->cageBars = barsGo->GetComponent<MeshRenderer>();
  // The view can only subscribe once its gate is known, so it is called here, after the fields are
  // set.
  view->OnEnable();
}

// Component tests come before the names, so a ball, coin, key or gate is recognised whatever it is
// called. The other names must match exactly, and a child that matches nothing is left as it is.
void DressChild(GameObject& go) {
  const std::string& n = go.Name();
  if (go.GetComponent<Zuboball>()) {
    Part(go, "Look", BallMesh(1.1f), {0, 0.9f, 0})->AddComponent<Spin>();
  } else if (go.GetComponent<RunnerCoin>()) {
    MeshBuilder b;
    b.Add(Prim::Cylinder, {}, {1.3f, 0.22f, 1.3f}, kGold, {90, 0, 0});
    // The inner disc ends at z = 0.14 and the outer one at 0.11, so it shows as a raised face on
    // the +Z side.
    b.Add(Prim::Cylinder, {0, 0, 0.02f}, {0.8f, 0.24f, 0.8f}, Color::Hex(0xFFE27A), {90, 0, 0});
    Part(go, "Look", b.Build(), {0, 1.0f, 0}, ArtMaterials::VertexUnlit())->AddComponent<Spin>()->degreesPerSecond = 180;
  } else if (go.GetComponent<RunnerKey>()) {
    MeshBuilder b;
    b.Add(Prim::Torus, {0, 0.55f, 0}, {0.9f, 0.9f, 0.9f}, kGold, {90, 0, 0});
    b.Add(Prim::Box, {0, -0.2f, 0}, {0.22f, 1.2f, 0.22f}, kGold);
    b.Add(Prim::Box, {0.22f, -0.6f, 0}, {0.4f, 0.18f, 0.2f}, kGold);
    b.Add(Prim::Box, {0.22f, -0.3f, 0}, {0.3f, 0.18f, 0.2f}, kGold);
    Part(go, "Look", b.Build(), {0, 1.3f, 0}, ArtMaterials::VertexUnlit())->AddComponent<Spin>();
  } else if (auto* gate = go.GetComponent<ZuboGate>()) {
    DressGate(go, *gate);
  } else if (n == "Axe" || n == "Hammer") {
    Transform* pivot = go.transform().Find("Pivot");
    // Either node may be missing; the post is still built and only the parts that hang on the
    // missing node are left out.
    Transform* blade = pivot ? pivot->Find("Blade") : nullptr;
    MeshBuilder post;
    post.Add(Prim::Cylinder, {1.6f, 3.5f, 0}, {0.5f, 7.0f, 0.5f}, kWood);
    post.Add(Prim::Box, {0.8f, 7.1f, 0}, {2.0f, 0.4f, 0.4f}, kWood);
    Part(go, "Post", post.Build());
    if (pivot) {
      MeshBuilder arm;
      // The arm hangs down from the pivot's origin by RoadItem's own arm length, so a change of
      // that constant carries over to the model.
      arm.Limb({0, 0, 0}, {0, -RoadItem::kArm, 0}, 0.16f, kDark);
      Part(pivot->gameObject(), "Arm", arm.Build());
    }
    if (blade) {
      MeshBuilder h;
      if (n == "Axe") {
        // Turned about Z, the disc has its axis along X and stands upright as a blade.
        h.Add(Prim::Cylinder, {0, 0, 0}, {1.9f, 0.22f, 1.9f}, kSteel, {0, 0, 90});
        h.Add(Prim::Box, {0, 0.2f, 0}, {0.3f, 0.8f, 0.5f}, kDark);
      } else {
        h.Add(Prim::RoundedBox, {0, 0, 0}, {1.8f, 1.4f, 1.4f}, Color::Hex(0x6B6F78));
        h.Add(Prim::Box, {0, 0, 0}, {1.9f, 0.3f, 1.5f}, kRed);
      }
      Part(blade->gameObject(), "Head", h.Build());
    }
  } else if (n == "Rail") {
    MeshBuilder r;
    for (float z : {-0.5f, 0.5f}) r.Add(Prim::Box, {0, 0.12f, z}, {16.0f, 0.2f, 0.2f}, kSteel);
    Part(go, "Rails", r.Build());
    if (Transform* col = go.transform().Find("Column")) {
      MeshBuilder c;
      // Blocks 0.6 high with centres 0.6 apart meet without gaps: the first spans 0 to 0.6, the
      // fifth ends at 3.0, where the dark cap takes over.
      for (int i = 0; i < 5; ++i) c.Add(Prim::Cylinder, {0, 0.3f + i * 0.6f, 0}, {1.5f, 0.6f, 1.5f}, i % 2 ? Color::White() : kRed);
      c.Add(Prim::Sphere, {0, 3.2f, 0}, {1.3f, 0.8f, 1.3f}, kDark);
      Part(col->gameObject(), "Look", c.Build());
    }
  } else if (n == "Rotator") {
    MeshBuilder post;
    post.Add(Prim::Cylinder, {0, 0.7f, 0}, {0.9f, 1.4f, 0.9f}, kDark);
    Part(go, "Post", post.Build());
    if (Transform* spin = go.transform().Find("Spin")) {
      MeshBuilder bar;
      bar.Add(Prim::RoundedBox, {0, 1.1f, 0}, {6.4f, 0.7f, 0.6f}, kRed);
      for (float x : {-3.0f, 3.0f}) bar.Add(Prim::Sphere, {x, 1.1f, 0}, {0.9f, 0.9f, 0.9f}, kSteel);
      Part(spin->gameObject(), "Bar", bar.Build());
    }
  } else if (n == "Column") {
    if (Transform* spin = go.transform().Find("Spin")) {
      MeshBuilder c;
      c.Add(Prim::Cylinder, {0, 1.6f, 0}, {1.6f, 3.2f, 1.6f}, Color::Hex(0x7A5A8C));
      for (int i = 0; i < 8; ++i) {
        // 0.785 is about an eighth of a turn in radians, so eight spikes go once round,
        // alternately at heights 0.8 and 2.2. Their bases at radius 0.7 lie inside the column's
        // 0.8, which leaves no gap.
        const float a = i * 0.785f, y = 0.8f + (i % 2) * 1.4f;
        c.Spike({std::cos(a) * 0.7f, y, std::sin(a) * 0.7f}, {std::cos(a) * 1.4f, y, std::sin(a) * 1.4f}, 0.22f, kSteel);
      }
      Part(spin->gameObject(), "Look", c.Build());
    }
  } else if (n == "Saw") {
    MeshBuilder stand;
    stand.Add(Prim::Box, {0, 0.15f, 0}, {3.6f, 0.3f, 0.6f}, kDark);
    Part(go, "Stand", stand.Build());
    if (Transform* blade = go.transform().Find("Blade")) {
      MeshBuilder s;
      s.Add(Prim::Cylinder, {}, {2.6f, 0.18f, 2.6f}, kSteel, {90, 0, 0});
      s.Add(Prim::Cylinder, {}, {0.6f, 0.3f, 0.6f}, kRed, {90, 0, 0});
      for (int i = 0; i < 12; ++i) {
        // Twelve steps of 0.5236 radians, 30 degrees each, go once round. Each tooth starts at
        // radius 1.2, inside the blade's 1.3, and its tip is turned 0.3 radians further on, so the
        // teeth lean one way.
        const float a = i * 0.5236f;
        s.Spike({std::cos(a) * 1.2f, std::sin(a) * 1.2f, 0}, {std::cos(a + 0.3f) * 1.6f, std::sin(a + 0.3f) * 1.6f, 0},
                0.16f, kSteel, true);
      }
      Part(blade->gameObject(), "Look", s.Build());
    }
  } else if (n == "Spinner") {
    MeshBuilder post;
    post.Add(Prim::Cylinder, {0, 1.2f, 0}, {0.35f, 2.4f, 0.35f}, kWood);
    Part(go, "Post", post.Build());
    if (auto* wheel = go.GetComponentInChildren<Rotator>()) {
      MeshBuilder w;
      // Each board runs through the hub, so four of them at 45 degree steps make eight blades, and
      // the two colours alternate all the way round.
      for (int i = 0; i < 4; ++i)
        w.Add(Prim::RoundedBox, {0, 0, 0}, {0.5f, 2.6f, 0.1f}, i % 2 ? Color::Hex(0x5AA9E6) : Color::Hex(0xF5E15A),
              {0, 0, i * 45.0f});
      w.Add(Prim::Sphere, {0, 0, 0.1f}, {0.5f, 0.5f, 0.5f}, kRed);
      Part(wheel->gameObject(), "Look", w.Build(), {0, 0, 0.3f});
    }
  } else if (n == "Wave") {
    if (auto* f = go.GetComponentInChildren<SmoothWave>()) {
      MeshBuilder b;
      b.Add(Prim::Sphere, {0, 0, 0}, {1.4f, 1.7f, 1.4f}, Color::Hex(0xF59AC8));
      // Turned upside down, the cone spans y from -1.15 to -0.85 and touches the sphere's lowest
      // point.
      b.Add(Prim::Cone, {0, -1.0f, 0}, {0.3f, 0.3f, 0.3f}, Color::Hex(0xF59AC8), {180, 0, 0});
      Part(f->gameObject(), "Look", b.Build());
    }
  }
}

}  // namespace

namespace RunArt {

void DressRoad(GameObject& root, const RoadTemplate& road, const ArenaColors& land) {
  auto* runRoad = root.GetComponent<RunRoad>();
  // Without a spline there is nothing to lay the mesh along, and the children stay undressed as
  // well.
  if (!runRoad || !runRoad->splineComputer) return;
  GameObject& splineGo = runRoad->splineComputer->gameObject();
  // The strip is never narrower than 16: a width of 10 gives a half width of 8, a width of 20
  // gives 10.
  auto* r = splineGo.AddComponent<MeshRenderer>(RoadMesh(*runRoad->splineComputer, std::max(road.width, 16.0f) * 0.5f, land),
                                                ArtMaterials::VertexLit());
  runRoad->rumMapRender = r;
  // Loops over a copy of the child list, so objects added while dressing cannot upset the
  // iteration.
  for (Transform* c : std::vector<Transform*>(root.transform().Children())) DressChild(c->gameObject());
}

void DressMaster(ZuboMasterManager& master) {
  Transform* visual = master.transform().Find("Visual");
  // Leaves before the effects too: a master without this node gets no level-up burst, soul or
  // slash.
  if (!visual) return;
  // MasterPose overwrites this object's position and rotation every frame, so the model sits one
  // level below with its own scale.
  GameObject* pose = master.gameObject().world().CreateObject("Pose", visual);
  UnitLook look;
  look.hero = true;
  look.level = 9;
  look.variant = 1;
  look.animator = false;
  look.badge = false;
  GameObject* model = master.gameObject().world().CreateObject("MasterModel", &pose->transform());
  UnitArt::Build(*model, look);
  model->transform().SetLocalScale(Vec3::One() * 1.6f);
  pose->AddComponent<MasterPose>()->anim = master.zuboMasterAnimation;
  GameObject* levelUp = master.gameObject().world().CreateObject("VfxLevelUp", &master.transform());
  Burst(*levelUp, "Sparkles", {0, 0.4f, 0}, Color::Hex(0xFFE27A), Color::Hex(0x7CFF6B), 30, 5, 0.2f);
  // The manager gets the parent object, not the particle system, so whoever plays the burst has to
  // look for it in the children.
  master.vfxLevelUp = levelUp;
  Burst(master.gameObject(), "Soul", {0, 1.2f, 0}, Color::Hex(0xBFE9FF), Color::White(), 40, 2.5f, 0.35f);
  // Nothing is built here; the function runs on each object made from the template and captures
  // nothing from this call.
  master.swordSlash = Template("SwordSlash", [](GameObject& go) {
    EffectArt::Build(go, EffectKind::HitSparks);
    go.transform().SetLocalScale(Vec3::One() * 3.5f);
  });
}

// Pose hangs directly on the enemy, so unlike the master it needs no Visual node.
void DressEnemyMaster(GameObject& enemy) {
  GameObject* pose = enemy.world().CreateObject("Pose", &enemy.transform());
  UnitLook look;
  look.hero = false;
  look.level = 7;
  look.animator = false;
  look.badge = false;
  GameObject* model = enemy.world().CreateObject("EnemyMasterModel", &pose->transform());
  UnitArt::Build(*model, look);
  model->transform().SetLocalScale(Vec3::One() * 2.6f);
  pose->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
  pose->AddComponent<MasterPose>()->anim = enemy.GetComponent<ZuboMasterAnimation>();
}

Template DressBall(Template simulation) {
  // The template is captured by value, so the new one holds its own copy. The simulation is built
  // first and the look is added to the same object.
  return Template("ZuboballBullet", [simulation](GameObject& go) {
    simulation.Build(go);
    Part(go, "Look", BallMesh(0.9f));
  });
}

Template BallBurst() { return EffectArt::Make(EffectKind::MergeBurst, true); }

}  // namespace RunArt
