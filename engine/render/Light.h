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
  // The first enabled directional light, or null.
  static Light* Sun();

 private:
  static inline std::vector<Light*> all_;
};

// Scene-wide lighting settings.
struct RenderSettings {
  // Hemisphere ambient: surfaces facing up take the sky colour, facing down the ground colour.
  static inline Color ambientSky = Color::Hex(0xBFD6F2);
  static inline Color ambientEquator = Color::Hex(0x9AA6B8);
  static inline Color ambientGround = Color::Hex(0x6E675E);
  static inline float ambientIntensity = 0.55f;
  // Linear distance fog; off when fogEnd <= fogStart.
  static inline bool fog = false;
  static inline Color fogColor = Color::Hex(0xBFD6F2);
  static inline float fogStart = 40, fogEnd = 120;
  // Used when no Light is enabled.
  static inline Vec3 defaultLightDirection = Vec3{0.35f, -0.8f, 0.45f};
  static void Reset();
};

}  // namespace engine
