/*
 * Builds and animates the pulsing glow for one board cell. Update advances a clock and passes
 * Paint a sine wave shifted into the range 0 to 1, from which Paint derives alpha and scale.
 * SetState repaints from the same clock, so a new colour shows at once without a jump in the
 * pulse.
 */
#include "game/art/CellHighlight.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/BoardArt.h"
#include "game/art/Palette.h"

using engine::Color;

CellHighlight* CellHighlight::Build(engine::GameObject& go) {
  engine::World& w = go.world();
  w.BeginBuild();
  engine::GameObject* vis = w.CreateObject("Glow", &go.transform());
  auto* fill = vis->AddComponent<engine::MeshRenderer>(BoardArt::RoundedSquare(3.7f, 0.6f), ArtMaterials::Glow(Color::White()));
  engine::GameObject* fr = w.CreateObject("Frame", &vis->transform());
  fr->transform().SetLocalPosition({0, 0.01f, 0});
  auto* frame = fr->AddComponent<engine::MeshRenderer>(BoardArt::RoundedFrame(3.9f, 0.7f, 0.34f), ArtMaterials::Glow(Color::White()));
  auto* h = go.AddComponent<CellHighlight>();
  h->fill_ = fill;
  h->frame_ = frame;
  // Has to be set before Awake runs: Awake skips a null visual, and the glow would then stay at
  // the object's own height.
  h->visual_ = &vis->transform();
  w.EndBuild();
  h->Paint(0.5f);
  return h;
}

void CellHighlight::Awake() {
  if (visual_) visual_->SetLocalPosition({0, groundOffset, 0});
}

void CellHighlight::SetState(CellHighlightState s) {
  state_ = s;
  Paint(0.5f + 0.5f * std::sin(t_ * pulseSpeed * engine::kPi * 2));
}

Color CellHighlight::CurrentColor() const {
  switch (state_) {
    case CellHighlightState::Merge: return Palette::CellMerge;
    case CellHighlightState::Forbidden: return Palette::CellForbidden;
    default: return Palette::CellFree;
  }
}

void CellHighlight::Paint(float pulse) {
  Color c = CurrentColor();
  // Over one pulse the fill's alpha runs from 0.28 to 0.42 and the frame's from 0.75 to 1, so the
  // outline stays the stronger.
  if (fill_) fill_->GetMaterial()->color = Palette::WithAlpha(c, 0.28f + 0.14f * pulse);
  if (frame_) frame_->GetMaterial()->color = Palette::WithAlpha(c, 0.75f + 0.25f * pulse);
  if (visual_) {
    float s = 0.97f + 0.05f * pulse;
    visual_->SetLocalScale({s, 1, s});
  }
}

void CellHighlight::Update() {
  t_ += engine::Time::Of(*this).DeltaTime();
  Paint(0.5f + 0.5f * std::sin(t_ * pulseSpeed * engine::kPi * 2));
}
