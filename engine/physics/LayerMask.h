#pragma once
// A set of physics layers (0-31) as a bit mask.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t v) : value(v) {}  // NOLINT: masks are plain bits at the call site
  constexpr operator uint32_t() const { return value; }

  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return {0u}; }
  static constexpr LayerMask Layer(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  static constexpr LayerMask Layers(std::initializer_list<int> layers) {
    uint32_t v = 0;
    for (int l : layers) v |= Layer(l).value;
    return {v};
  }
  constexpr bool Contains(int layer) const { return (value & Layer(layer).value) != 0; }

  // Layer names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5 and any set here.
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);      // "" when unnamed
  static void SetLayerName(int layer, std::string name);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

// Every layer but "Ignore Raycast" (2), the default of the queries.
inline constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

}  // namespace engine
