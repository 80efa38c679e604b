#pragma once
// Surface look of a renderer. Materials are shared by pointer; a renderer's GetMaterial() makes a
// private copy on first use so changing it leaves the shared one alone.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class ShadingMode {
  Lit,          // half-Lambert key light, sky/ground ambient, rim light
  Unlit,        // flat colour
  Transparent,  // lit, alpha-blended, drawn back to front after the opaque pass
  UnlitTransparent,
  Additive,     // unlit, added to what is behind (glows, beams)
};

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, Color c = Color::White(), ShadingMode m = ShadingMode::Lit)
      : name(std::move(name)), color(c), mode(m) {}

  std::string name;
  Color color = Color::White();
  Color emission = Color::Black();  // added after lighting (rgb), alpha unused
  ShadingMode mode = ShadingMode::Lit;
  float rim = 0.35f;        // strength of the soft edge light
  float smoothness = 0.3f;  // size/strength of the specular highlight, 0 = none
  std::shared_ptr<Texture> texture;  // optional, multiplied with the colour
  bool doubleSided = false;
  int renderQueue = 0;  // later queues draw later within their pass

  bool IsTransparent() const {
    return mode == ShadingMode::Transparent || mode == ShadingMode::UnlitTransparent || mode == ShadingMode::Additive;
  }
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

// Built-in resources loaded by name (materials for now).
class Resources {
 public:
  static void RegisterMaterial(const std::string& name, std::shared_ptr<Material> m);
  // Null (and a warning) when nothing is registered under the name.
  static std::shared_ptr<Material> LoadMaterial(const std::string& name);
  static void Clear();
};

}  // namespace engine
