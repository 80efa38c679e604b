// Registration and small members of the render components.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
template <class T> void AddOnce(std::vector<T*>& v, T* p) {
  // The check keeps a second OnEnable from listing the same object twice.
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T> void RemoveFrom(std::vector<T*>& v, T* p) { v.erase(std::remove(v.begin(), v.end(), p), v.end()); }
}  // namespace

void Renderer::OnEnable() { AddOnce(all_, this); }
void Renderer::OnDisable() { RemoveFrom(all_, this); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m, int slot) {
  materials_[Slot(slot)] = std::move(m);
  // Marks the slot as shared, so the next GetMaterial clones again instead of handing out the
  // shared material for editing.
  instanced_[Slot(slot)] = false;
}

Material* MeshRenderer::GetMaterial(int slot) {
  int s = Slot(slot);
  if (!instanced_[s]) {
    // The clone replaces the shared pointer in this slot only. An empty slot gets a default
    // material, so the caller receives a usable pointer either way.
    materials_[s] = materials_[s] ? materials_[s]->Clone() : std::make_shared<Material>();
    // Cloning a material that is already an instance keeps a single suffix.
    if (!materials_[s]->name.empty() && materials_[s]->name.find(" (Instance)") == std::string::npos)
      materials_[s]->name += " (Instance)";
    instanced_[s] = true;
  }
  return materials_[s].get();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m, int slot) {
  materials_[Slot(slot)] = std::move(m);
  // A material given here counts as the renderer's own, so GetMaterial returns it uncopied. Null
  // clears the flag, and GetMaterial then creates a default one.
  instanced_[Slot(slot)] = materials_[Slot(slot)] != nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh) return {transform().Position(), {}};
  const Bounds& b = mesh->GetBounds();
  const Mat4& m = transform().LocalToWorldMatrix();
  // The centre moves with the full matrix, while the extents use only absolute values of its 3x3
  // part. A quarter turn about Y turns extents (1, 2, 3) into (3, 2, 1).
  Vec3 c = m.MultiplyPoint(b.center);
  // Extents of the rotated box: |M| * e.
  Vec3 e{std::fabs(m(0, 0)) * b.extents.x + std::fabs(m(0, 1)) * b.extents.y + std::fabs(m(0, 2)) * b.extents.z,
         std::fabs(m(1, 0)) * b.extents.x + std::fabs(m(1, 1)) * b.extents.y + std::fabs(m(1, 2)) * b.extents.z,
         std::fabs(m(2, 0)) * b.extents.x + std::fabs(m(2, 1)) * b.extents.y + std::fabs(m(2, 2)) * b.extents.z};
  return {c, e};
}

void Light::OnEnable() { AddOnce(all_, this); }
void Light::OnDisable() { RemoveFrom(all_, this); }
Light* Light::Sun() {
  for (Light* l : all_)
    if (l->IsActiveAndEnabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

// These values repeat the initialisers in Light.h, so a default has to be changed in both places.
void RenderSettings::Reset() {
  ambientSky = Color::Hex(0xBFD6F2);
  ambientEquator = Color::Hex(0x9AA6B8);
  ambientGround = Color::Hex(0x6E675E);
  ambientIntensity = 0.55f;
  fog = false;
  fogColor = Color::Hex(0xBFD6F2);
  fogStart = 40;
  fogEnd = 120;
  defaultLightDirection = Vec3{0.35f, -0.8f, 0.45f};
}

void BlobShadow::OnEnable() { AddOnce(all_, this); }
void BlobShadow::OnDisable() { RemoveFrom(all_, this); }

}  // namespace engine
