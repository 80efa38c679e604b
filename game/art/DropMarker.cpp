/*
 * Builds a ground ring and an optional arrow as child objects, then animates both each frame.
 * Build keeps the children's transforms in the component, and Update moves them from a single
 * clock that runs at `speed`.
 */
#include "game/art/DropMarker.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Palette.h"

using engine::Color;

DropMarker* DropMarker::Build(engine::GameObject& go, Color color, bool arrow) {
  engine::World& w = go.world();
  w.BeginBuild();
  auto* d = go.AddComponent<DropMarker>();
  engine::GameObject* ring = w.CreateObject("Ring", &go.transform());
  ring->transform().SetLocalPosition({0, 0.04f, 0});
  auto rings = [](Detail detail) {
    MeshBuilder rb(detail);
    rb.Add(Prim::Torus, {}, {2.6f, 0.15f, 2.6f}, Color::White());
    rb.Add(Prim::Torus, {}, {1.9f, 0.1f, 1.9f}, Color{1, 1, 1, 0.5f});
    return rb.Build();
  };
  // Built on the first call and shared by later markers. The meshes stay white because the
  // marker's colour comes in through the material.
  static const std::shared_ptr<engine::Mesh> fine = rings(Detail::Fine), rough = rings(Detail::Rough);
  auto* mr = ring->AddComponent<engine::MeshRenderer>(fine, ArtMaterials::Glow(Palette::WithAlpha(color, 0.85f)));
  // About 65 pixels across on the board, 25 from the run.
  mr->lowQualityMesh = rough;
  mr->lowQualityBelowPixels = 40;
  d->ring_ = &ring->transform();
  if (arrow) {
    engine::GameObject* a = w.CreateObject("Arrow", &go.transform());
    MeshBuilder ab;
    // The half turn points the cone's tip down at y 0. The shaft spans 0.65 to 1.25, so it sinks
    // 0.05 into the cone's base.
    ab.Add(Prim::Cone, {0, 0.35f, 0}, {0.9f, 0.7f, 0.9f}, color, {180, 0, 0});
    ab.Add(Prim::RoundedBox, {0, 0.95f, 0}, {0.38f, 0.6f, 0.38f}, color);
    a->AddComponent<engine::MeshRenderer>(ab.Build(), ArtMaterials::Emissive(Color::White(), 0.25f));
    d->arrow_ = &a->transform();
  }
  w.EndBuild();
  return d;
}

void DropMarker::Awake() {}

void DropMarker::Update() {
  t_ += engine::Time::Of(*this).DeltaTime() * speed;
  // The absolute sine bounces the arrow between 2.6 and 3.05.
  if (arrow_ && bounce) arrow_->SetLocalPosition({0, 2.6f + 0.45f * std::fabs(std::sin(t_)), 0});
  if (arrow_) arrow_->SetLocalRotation(engine::Quat::Euler(0, t_ * 40, 0));
  if (ring_) {
    // The ring breathes between 0.92 and 1.08 of its size.
    float s = 1 + 0.08f * std::sin(t_ * 1.3f);
    ring_->SetLocalScale({s, 1, s});
  }
}
