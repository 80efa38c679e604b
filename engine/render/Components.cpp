// Registration and small members of the render components.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
// Appends at most once, so the registry lists keep the order in which components were enabled.
template <class T> void AddOnce(std::vector<T*>& v, T* p) {
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
// Keeps the order of the remaining entries, which Sun relies on to pick the first light; removing
// an absent pointer does nothing.
template <class T> void RemoveFrom(std::vector<T*>& v, T* p) { v.erase(std::remove(v.begin(), v.end(), p), v.end()); }
}  // namespace

RenderRegistry& RenderRegistry::Of(World& world) {
  if (auto* r = world.Find<RenderRegistry>()) return *r;
  return world.Emplace<RenderRegistry>();
}

const RenderRegistry& RenderRegistry::Of(const World& world) {
  // A const world cannot be given a registry, so readers share one empty instance and see empty
  // lists.
  static const RenderRegistry none;
  const auto* r = world.Find<RenderRegistry>();
  return r ? *r : none;
}

RenderSettings& RenderSettings::Of(World& world) {
  if (auto* s = world.Find<RenderSettings>()) return *s;
  return world.Emplace<RenderSettings>();
}

const RenderSettings& RenderSettings::Of(const World& world) {
  static const RenderSettings defaults;
  const auto* s = world.Find<RenderSettings>();
  return s ? *s : defaults;
}

void Renderer::OnEnable() { AddOnce(RenderRegistry::Of(gameObject().world()).renderers, this); }
void Renderer::OnDisable() { RemoveFrom(RenderRegistry::Of(gameObject().world()).renderers, this); }
const std::vector<Renderer*>& Renderer::All(const World& world) { return RenderRegistry::Of(world).renderers; }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m, int slot) {
  materials_[Slot(slot)] = std::move(m);
  // Clearing the flag makes the next GetMaterial copy this material instead of editing one that
  // other renderers may share.
  instanced_[Slot(slot)] = false;
}

Material* MeshRenderer::GetMaterial(int slot) {
  int s = Slot(slot);
  if (!instanced_[s]) {
    // An empty slot gets a default material, so the result is not null.
    materials_[s] = materials_[s] ? materials_[s]->Clone() : std::make_shared<Material>();
    // The suffix is added once: a copy of "Red (Instance)" keeps that name, and an unnamed
    // material stays unnamed.
    if (!materials_[s]->name.empty() && materials_[s]->name.find(" (Instance)") == std::string::npos)
      materials_[s]->name += " (Instance)";
    instanced_[s] = true;
  }
  return materials_[s].get();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m, int slot) {
  materials_[Slot(slot)] = std::move(m);
  // Assigning null leaves the flag false, so a later GetMaterial creates a material instead of
  // returning null.
  instanced_[Slot(slot)] = materials_[Slot(slot)] != nullptr;
}

// Gives an axis-aligned box around the transformed mesh bounds. Absolute matrix entries keep
// opposite signs from cancelling: extents of 1 on each axis, turned 45 degrees about Y, become
// about 1.414 in x and z and stay 1 in y. Without a mesh the box has no size and sits at the
// object.
Bounds MeshRenderer::WorldBounds() const {
  if (!mesh) return {transform().Position(), {}};
  const Bounds& b = mesh->GetBounds();
  const Mat4& m = transform().LocalToWorldMatrix();
  Vec3 c = m.MultiplyPoint(b.center);
  // Extents of the rotated box: |M| * e.
  Vec3 e{std::fabs(m(0, 0)) * b.extents.x + std::fabs(m(0, 1)) * b.extents.y + std::fabs(m(0, 2)) * b.extents.z,
         std::fabs(m(1, 0)) * b.extents.x + std::fabs(m(1, 1)) * b.extents.y + std::fabs(m(1, 2)) * b.extents.z,
         std::fabs(m(2, 0)) * b.extents.x + std::fabs(m(2, 1)) * b.extents.y + std::fabs(m(2, 2)) * b.extents.z};
  return {c, e};
}

void Light::OnEnable() { AddOnce(RenderRegistry::Of(gameObject().world()).lights, this); }
void Light::OnDisable() { RemoveFrom(RenderRegistry::Of(gameObject().world()).lights, this); }
Light* Light::Sun(const World& world) {
  // With several directional lights, the one enabled earliest wins.
  for (Light* l : RenderRegistry::Of(world).lights)
    if (l->IsActiveAndEnabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

void BlobShadow::OnEnable() { AddOnce(RenderRegistry::Of(gameObject().world()).blobShadows, this); }
void BlobShadow::OnDisable() { RemoveFrom(RenderRegistry::Of(gameObject().world()).blobShadows, this); }
const std::vector<BlobShadow*>& BlobShadow::All(const World& world) { return RenderRegistry::Of(world).blobShadows; }

}  // namespace engine
