#pragma once
// The materials the art uses, and the two the game loads by name ("DeadMat", "UnVisiable").
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

class ArtMaterials {
 public:
  static constexpr const char* kDeadMat = "DeadMat";
  static constexpr const char* kUnVisiable = "UnVisiable";

  // Registers "DeadMat" (dark, desaturated, lit) and "UnVisiable" (fully transparent) with
  // engine::Resources. Safe to call again (after Resources::Clear, for example).
  static void RegisterAll();

  // White lit material for vertex-coloured meshes (units, props): the vertex colours carry the look.
  static std::shared_ptr<engine::Material> VertexLit();
  // Ground and board: less rim, no highlight.
  static std::shared_ptr<engine::Material> Ground();
  static std::shared_ptr<engine::Material> VertexUnlit();
  // New (unshared) materials.
  static std::shared_ptr<engine::Material> Glow(engine::Color c);         // additive
  static std::shared_ptr<engine::Material> SeeThrough(engine::Color c);   // unlit, alpha blended
  static std::shared_ptr<engine::Material> Emissive(engine::Color c, float glow);  // lit + emission
};
