/*
 * Keeps a unit's tint and alpha and pushes them through Refresh into the material instances its
 * parts share. AddPart records each renderer's meshes, so that ApplyDeadMat can swap in greyed
 * copies and ApplyOriginalMat can put the recorded ones back. The lists parts_, glow_ and live_
 * share one index and must grow together.
 */
#include "game/art/UnitSkin.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/MeshBuilder.h"

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::ShadingMode;

namespace {
// One greyed copy per source mesh, shared by every unit of that look, kept while the source lives.
std::shared_ptr<Mesh> GreyedOf(const std::shared_ptr<Mesh>& m) {
  static std::map<const Mesh*, std::pair<std::weak_ptr<Mesh>, std::shared_ptr<Mesh>>> cache;
  // The key is a bare address, which a new mesh may reuse after the old one is freed. Locking the
  // weak pointer proves the entry belongs to this mesh.
  if (auto it = cache.find(m.get()); it != cache.end() && it->second.first.lock() == m) return it->second.second;
  // Entries own their greyed copies, so dead sources are dropped before another is added, or those
  // copies would stay in memory.
  std::erase_if(cache, [](const auto& e) { return e.second.first.expired(); });
  auto& e = cache[m.get()];
  e = {m, MeshBuilder::Greyed(*m, 1.1f)};
  e.second->releaseAfterUpload = m->releaseAfterUpload;
  return e.second;
}
}  // namespace

void UnitSkin::Awake() {
  // The guard lets AddPart call this early without replacing materials already handed to
  // renderers.
  if (!lit_) {
    lit_ = ArtMaterials::VertexLit()->Clone();
    glowMat_ = ArtMaterials::VertexUnlit()->Clone();
  }
}

void UnitSkin::AddPart(engine::MeshRenderer* r, bool glow) {
  if (!r) return;
  // Parts may be registered before the component's own Awake, and the materials must exist by the
  // time one is assigned.
  Awake();
  parts_.push_back(r);
  glow_.push_back(glow);
  live_.push_back(DetailsOf(*r));
  r->SetMaterial(glow ? glowMat_ : lit_);
}

UnitSkin::Details UnitSkin::DetailsOf(const engine::MeshRenderer& r) {
  return {r.mesh, r.lowDetailMesh, r.lowQualityMesh, r.farMesh};
}

void UnitSkin::SetDetails(engine::MeshRenderer& r, const Details& d) {
  r.mesh = d[0];
  r.lowDetailMesh = d[1];
  r.lowQualityMesh = d[2];
  r.farMesh = d[3];
}

void UnitSkin::AddDecoration(engine::GameObject* go) {
  if (go) decorations_.push_back(go);
}

void UnitSkin::SetTint(Color c) {
  tint_ = c;
  Refresh();
}

bool UnitSkin::ApplyDeadMat() {
  auto shared = engine::Resources::LoadMaterial(ArtMaterials::kDeadMat);
  if (!shared) return false;
  deadMat_ = shared->Clone();
  deadBase_ = shared->color;
  dead_ = true;
  for (size_t i = 0; i < parts_.size(); ++i) {
    Details greyed;
    // Empty detail slots stay empty, so the dead unit has the same set of detail levels as the
    // living one.
    for (size_t k = 0; k < greyed.size(); ++k)
      if (live_[i][k]) greyed[k] = GreyedOf(live_[i][k]);
    SetDetails(*parts_[i], greyed);
    parts_[i]->SetMaterial(deadMat_);
  }
  for (auto* d : decorations_) d->SetActive(false);
  Refresh();
  return true;
}

void UnitSkin::ApplyOriginalMat() {
  dead_ = false;
  for (size_t i = 0; i < parts_.size(); ++i) {
    SetDetails(*parts_[i], live_[i]);
    parts_[i]->SetMaterial(glow_[i] ? glowMat_ : lit_);
  }
  for (auto* d : decorations_) d->SetActive(true);
  Refresh();
}

void UnitSkin::SetAlpha(float a) {
  alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a);
  Refresh();
}

void UnitSkin::Refresh() {
  auto apply = [&](Material* m, ShadingMode opaque, ShadingMode faded, Color base) {
    if (!m) return;
    m->color = {base.r * tint_.r, base.g * tint_.g, base.b * tint_.b, alpha_ * tint_.a};
    // The cutoff counts alpha only, so a translucent tint alone does not switch the living
    // materials to blending.
    m->mode = alpha_ < 0.999f ? faded : opaque;
  };
  apply(lit_.get(), ShadingMode::Lit, ShadingMode::Transparent, Color::White());
  apply(glowMat_.get(), ShadingMode::Unlit, ShadingMode::UnlitTransparent, Color::White());
  // The dead look is the material's own colour; the death tint belonged to the living material.
  if (Material* m = deadMat_.get()) {
    m->color = {deadBase_.r, deadBase_.g, deadBase_.b, deadBase_.a * alpha_};
    m->mode = m->color.a < 0.999f ? ShadingMode::Transparent : ShadingMode::Lit;
  }
}
