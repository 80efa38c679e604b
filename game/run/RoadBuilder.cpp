/*
 * Turns authored road data into live objects under one root. Build makes the spline first, because
 * its length places the goal trigger and each item is then positioned by sampling it. Each layout
 * item passes through BuildItem, which picks the colliders, layer and components for its kind. The
 * gates and the thrown ball's template meet through kGateLayer, which the ball uses as its mask.
 */
#include "game/run/RoadBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineProjector.h"
#include "game/board/RoadTemplate.h"
#include "game/core/GameConfigs.h"
#include "game/run/ObstacleAxe.h"
#include "game/run/ObstacleHammer.h"
#include "game/run/ObstacleRailColumn.h"
#include "game/run/ObstacleRotator.h"
#include "game/run/ObstacleSaw.h"
#include "game/run/ObstancleColumn.h"
#include "game/run/RoadLayout.h"
#include "game/run/Rotator.h"
#include "game/run/RunRoad.h"
#include "game/run/RunnerCoin.h"
#include "game/run/RunnerKey.h"
#include "game/run/SmoothWave.h"
#include "game/run/SpawnCharacterInGate.h"
#include "game/run/ZuboGate.h"
#include "game/run/ZuboGateResign.h"
#include "game/run/ZuboObstacles.h"
#include "game/run/Zuboball.h"
#include "game/run/ZuboballBullet.h"

using namespace engine;

namespace {

GameObject* Child(GameObject& parent, const std::string& name, Vec3 local = {}) {
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(local);
  return go;
}

void TriggerBox(GameObject& go, Vec3 size, Vec3 center = {}) {
  auto* c = go.AddComponent<BoxCollider>();
  c->SetSize(size);
  c->SetCenter(center);
  c->SetIsTrigger(true);
}

void TriggerSphere(GameObject& go, float r, Vec3 center = {}) {
  auto* c = go.AddComponent<SphereCollider>();
  c->SetRadius(r);
  c->SetCenter(center);
  c->SetIsTrigger(true);
}

// Samples the spline at the item's fraction and shifts it sideways along the sample's right. The
// object takes the road's rotation, so children can use local x for across the road and local z
// for along it.
GameObject* Place(GameObject& root, SplineComputer& spline, const RoadItem& it, const std::string& name) {
  const SplineSample s = spline.Evaluate(it.at);
  GameObject* go = root.world().CreateObject(name, &root.transform());
  go->transform().SetPositionAndRotation(s.position + s.right * it.x, s.rotation());
  return go;
}

void BuildGate(GameObject& go, SplineComputer& spline, const RoadItem& it) {
  auto* gate = go.AddComponent<ZuboGate>();
  gate->amount = it.amount;
  // The layer has to match the mask given to the ball in BallBulletTemplate.
  go.SetLayer(RoadBuilder::kGateLayer);
  TriggerBox(go, {4.2f, 4.2f, 2.4f}, {0, 2.95f, 0});
  auto* projector = go.AddComponent<SplineProjector>();
  projector->SetSpline(&spline);
  gate->splineProjector = projector;
  gate->target = Child(go, "Target", {0, 2.6f, 0});
  const int n = static_cast<int>(it.units.size());
  for (int k = 0; k < n; ++k) {
    // Centres the row on the gate with 1.3 units between neighbours: three units stand at x -1.3,
    // 0 and 1.3, two at -0.65 and 0.65.
    GameObject* sp = Child(go, "Spawn" + std::to_string(k), {(k - (n - 1) * 0.5f) * 1.3f, 0.85f, 0});
    sp->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
    sp->AddComponent<SpawnCharacterInGate>()->heroList = it.units[static_cast<size_t>(k)];
  }
  // The throwing zone: the whole width of the road, long enough for every hit. It reaches at most 60
  // units before the cage (balls from farther would still be flying when the ring hands them out again)
  // and runs on past it for the rest.
  const float length = 6.4f * static_cast<float>(it.amount) + 14.0f;
  const float before = std::min(length, 60.0f);
  // The -it.x cancels the gate's sideways offset, so the zone is centred on the road. With amount
  // 5 the length is 46 and the zone runs from z -46 to 0; with amount 10 it is 78 and runs from
  // -60 to 18.
  GameObject* zone = Child(go, "Zone", {-it.x, 2.5f, length * 0.5f - before});
  TriggerBox(*zone, {19.0f, 5.0f, length});
  zone->AddComponent<ZuboGateResign>()->zuboGate = gate;
}

// Collider, layer and ZuboObstacles go on the same object, so for a swinging or turning part this
// must be the child that moves with the tween.
void BuildDeadly(GameObject& go, Vec3 size, Vec3 center) {
  TriggerBox(go, size, center);
  go.SetLayer(RoadBuilder::kObstacleLayer);
  go.AddComponent<ZuboObstacles>();
}

void BuildItem(GameObject& root, SplineComputer& spline, const RoadItem& it) {
  switch (it.kind) {
    case RoadItemKind::Ball: {
      GameObject* go = Place(root, spline, it, "Zuboball");
      // The centre is raised by the radius, so the sphere spans 0 to 1.8 above the road point
      // instead of sinking half into it.
      TriggerSphere(*go, 0.9f, {0, 0.9f, 0});
      go->AddComponent<Zuboball>();
      break;
    }
    case RoadItemKind::Coin: {
      GameObject* go = Place(root, spline, it, "RunnerCoin");
      TriggerSphere(*go, 0.9f, {0, 0.9f, 0});
      go->AddComponent<RunnerCoin>();
      break;
    }
    case RoadItemKind::Key: {
      GameObject* go = Place(root, spline, it, "RunnerKey");
      TriggerSphere(*go, 1.0f, {0, 1.0f, 0});
      go->AddComponent<RunnerKey>();
      break;
    }
    case RoadItemKind::Gate: BuildGate(*Place(root, spline, it, "ZuboGate"), spline, it); break;
    case RoadItemKind::Axe:
    case RoadItemKind::Hammer: {
      GameObject* go = Place(root, spline, it, it.kind == RoadItemKind::Axe ? "Axe" : "Hammer");
      // The pivot sits 7 units up and the blade hangs 6 below it, so at rest the blade's centre is
      // 1 unit above the road. The tween turns the pivot, which carries the blade sideways in an
      // arc.
      GameObject* pivot = Child(*go, "Pivot", {0, RoadItem::kArm + 1.0f, 0});
      if (it.kind == RoadItemKind::Axe) pivot->AddComponent<ObstacleAxe>()->time = it.time;
      else pivot->AddComponent<ObstacleHammer>()->time = it.time;
      BuildDeadly(*Child(*pivot, "Blade", {0, -RoadItem::kArm, 0}), {1.6f, 1.8f, 0.8f}, {});
      break;
    }
    case RoadItemKind::RailColumn: {
      // The holder stands on the centre line and the offset moves to the child, because
      // ObstacleRailColumn mirrors local x. Placed at it.x with a child at 0, the column would
      // have nowhere to slide.
      RoadItem centre = it;
      centre.x = 0;
      GameObject* go = Place(root, spline, centre, "Rail");
      GameObject* col = Child(*go, "Column", {it.x, 0, 0});
      col->AddComponent<ObstacleRailColumn>()->time = it.time;
      BuildDeadly(*col, {1.6f, 3.0f, 1.6f}, {0, 1.5f, 0});
      break;
    }
    case RoadItemKind::Rotator: {
      GameObject* go = Place(root, spline, it, "Rotator");
      GameObject* spin = Child(*go, "Spin");
      spin->AddComponent<ObstacleRotator>()->time = it.time;
      // The bar is centred on the spinning parent, so it reaches 3.2 units to both sides when it
      // lies across the road.
      BuildDeadly(*Child(*spin, "Bar"), {6.4f, 0.9f, 0.7f}, {0, 1.1f, 0});
      break;
    }
    case RoadItemKind::Column: {
      GameObject* go = Place(root, spline, it, "Column");
      GameObject* spin = Child(*go, "Spin");
      spin->AddComponent<ObstancleColumn>()->time = it.time;
      // Round, so its reach does not change as it turns.
      auto* c = spin->AddComponent<CapsuleCollider>();
      c->SetRadius(1.15f);
      c->SetHeight(3.2f);
      c->SetCenter({0, 1.6f, 0});
      c->SetIsTrigger(true);
      spin->SetLayer(RoadBuilder::kObstacleLayer);
      spin->AddComponent<ZuboObstacles>();
      break;
    }
    case RoadItemKind::Saw: {
      GameObject* go = Place(root, spline, it, "Saw");
      GameObject* blade = Child(*go, "Blade", {0, 1.0f, 0});
      blade->AddComponent<ObstacleSaw>()->time = it.time;
      auto* c = blade->AddComponent<SphereCollider>();
      c->SetRadius(1.5f);
      c->SetIsTrigger(true);
      blade->SetLayer(RoadBuilder::kObstacleLayer);
      blade->AddComponent<ZuboObstacles>();
      break;
    }
    // The wheel gets no collider here, so it takes no part in the touch rules.
    case RoadItemKind::Spinner: Child(*Place(root, spline, it, "Spinner"), "Wheel", {0, 2.5f, 0})->AddComponent<Rotator>(); break;
    case RoadItemKind::Wave: {
      GameObject* go = Child(*Place(root, spline, it, "Wave"), "Float", {0, 3.0f, 0});
      go->AddComponent<SmoothWave>()->waveLayer = it.waveLayer;
      break;
    }
  }
}

}  // namespace

namespace RoadBuilder {

// Expects a fresh root, since it adds a RunRoad and a spline child on every call. The road data is
// copied before the end point is appended, so the template stays unchanged.
void Build(GameObject& root, const RoadTemplate& road, const RoadLayout* layout) {
  GameObject* splineGo = Child(root, "Spline");
  auto* spline = splineGo->AddComponent<SplineComputer>();
  std::vector<Vec3> points = road.points;
  // A road without points falls back to a straight stretch, so the spline has a course before
  // finalPoint is added.
  if (points.empty()) points = {{0, 0, -200}, {0, 0, -40}};
  points.push_back(GameConfigs::finalPoint);
  spline->SetPoints(points);
  const double length = spline->CalculateLength();
  TriggerGroup group;
  group.name = "Run";
  // Turns the distance before the end into a fraction: a 200 unit road puts the goal at 1 - 6 /
  // 200 = 0.97. A road of 6 units or less would give zero or a negative value, hence the fixed
  // 0.99.
  group.AddTrigger(length > kGoalBeforeEnd ? 1.0 - kGoalBeforeEnd / length : 0.99, SplineTrigger::Type::Forward, "Goal");
  if (layout)
    for (double c : layout->checkpoints) group.AddTrigger(c, SplineTrigger::Type::Forward, "Checkpoint");
  spline->triggerGroups.push_back(std::move(group));
  auto* runRoad = root.AddComponent<RunRoad>();
  runRoad->splineComputer = spline;
  runRoad->camLook = root.transform().Find("camLook");
  // Without a layout the road still has its spline, goal and RunRoad, just no checkpoints or
  // items.
  if (!layout) return;
  for (const RoadItem& it : layout->items) BuildItem(root, *spline, it);
}

Template BallBulletTemplate() {
  return Template("ZuboballBullet", [](GameObject& go) {
    auto* rb = go.AddComponent<Rigidbody>();
    rb->SetMass(1);
    rb->SetDrag(0);
    rb->SetUseGravity(false);
    auto* c = go.AddComponent<SphereCollider>();
    c->SetRadius(0.45f);
    c->SetIsTrigger(true);
    // Same number as the layer that BuildMaster excludes from collisions with the runners; change
    // both together.
    go.SetLayer(12);
    auto* b = go.AddComponent<ZuboballBullet>();
    b->character = LayerMask::Layers({kGateLayer});
    // The finished ball is left switched off, so whoever takes one has to activate it.
    go.SetActive(false);
  });
}

}  // namespace RoadBuilder
