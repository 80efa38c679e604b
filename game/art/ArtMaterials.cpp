/*
 * Makes the art's materials in two ways. The accessors without parameters each hand out one shared
 * instance, so a change made through that pointer reaches every holder of it. The factories that
 * take a colour return a new material per call, which the caller may alter freely.
 */
#include "game/art/ArtMaterials.h"

using engine::Color;
using engine::Material;
using engine::ShadingMode;

// Builds new objects on each call and registers them under the same names; code that still holds
// an earlier pointer keeps the earlier material.
void ArtMaterials::RegisterAll() {
  // Dim and partly see-through, so the fallen stay legible as fallen without crowding the living.
  auto dead = std::make_shared<Material>(kDeadMat, Color{0.60f, 0.61f, 0.64f, 0.45f}, ShadingMode::Transparent);
  dead->rim = 0.15f;
  dead->smoothness = 0.0f;
  engine::Resources::RegisterMaterial(kDeadMat, dead);

  auto invisible = std::make_shared<Material>(kUnVisiable, Color{1, 1, 1, 0}, ShadingMode::UnlitTransparent);
  invisible->rim = 0;
  invisible->smoothness = 0;
  engine::Resources::RegisterMaterial(kUnVisiable, invisible);
}

std::shared_ptr<Material> ArtMaterials::VertexLit() {
  // The static is initialised once, on the first call, and keeps the material alive until the
  // program ends.
  static std::shared_ptr<Material> m = [] {
    auto x = std::make_shared<Material>("ArtVertexLit", Color::White(), ShadingMode::Lit);
    x->rim = 0.45f;
    x->smoothness = 0.35f;
    return x;
  }();
  return m;
}

std::shared_ptr<Material> ArtMaterials::Ground() {
  static std::shared_ptr<Material> m = [] {
    auto x = std::make_shared<Material>("ArtGround", Color::White(), ShadingMode::Lit);
    x->rim = 0.05f;
    x->smoothness = 0.0f;
    return x;
  }();
  return m;
}

std::shared_ptr<Material> ArtMaterials::VertexUnlit() {
  static std::shared_ptr<Material> m = std::make_shared<Material>("ArtVertexUnlit", Color::White(), ShadingMode::Unlit);
  return m;
}

std::shared_ptr<Material> ArtMaterials::Glow(Color c) {
  auto m = std::make_shared<Material>("ArtGlow", c, ShadingMode::Additive);
  // Drawn from both sides, so a flat shape doesn't vanish when seen from behind.
  m->doubleSided = true;
  return m;
}

std::shared_ptr<Material> ArtMaterials::SeeThrough(Color c) {
  auto m = std::make_shared<Material>("ArtSeeThrough", c, ShadingMode::UnlitTransparent);
  m->doubleSided = true;
  return m;
}

std::shared_ptr<Material> ArtMaterials::Emissive(Color c, float glow) {
  auto m = std::make_shared<Material>("ArtEmissive", c, ShadingMode::Lit);
  // Emission is the base colour scaled by glow and is not clamped here: red 0.5 with glow 3 gives
  // 1.5, and glow 0 gives none.
  m->emission = {c.r * glow, c.g * glow, c.b * glow, 1};
  return m;
}
