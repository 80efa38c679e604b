#pragma once
// The directional key light (its object's forward is the light direction) and the scene's ambient.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::Hex(0xFFF4E0);
  float intensity = 0.85f;

  void OnEnable() override;
  void OnDisable() override;
  // The world's first enabled directional light, or null.
  static Light* Sun(const World& world);
};

// A world's lighting settings: RenderSettings::Of(world), made on first use.
struct RenderSettings {
  // Hemisphere ambient: surfaces facing up take the sky colour, facing down the ground colour.
  Color ambientSky = Color::Hex(0xBFD6F2);
  Color ambientEquator = Color::Hex(0x9AA6B8);
  Color ambientGround = Color::Hex(0x6E675E);
  float ambientIntensity = 0.55f;
  // Linear distance fog; off when fogEnd <= fogStart.
  bool fog = false;
  Color fogColor = Color::Hex(0xBFD6F2);
  float fogStart = 40, fogEnd = 120;
  // Used when no Light is enabled.
  Vec3 defaultLightDirection = Vec3{0.35f, -0.8f, 0.45f};
  void Reset() { *this = RenderSettings(); }

  static RenderSettings& Of(World& world);
  static const RenderSettings& Of(const World& world);  // the defaults when the world has none yet
};

}  // namespace engine
