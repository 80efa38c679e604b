/*
 * Turns quality names and GL_RENDERER strings into a Low or High choice, and finds the settings a
 * world holds. An explicit choice wins in ResolveQuality; Auto is settled by looking for software
 * rasterizer names in the renderer string.
 */
#include "engine/render/Quality.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"

namespace engine {

const char* QualityName(Quality q) {
  switch (q) {
    case Quality::Low: return "low";
    case Quality::High: return "high";
    case Quality::Auto: break;
  }
  return "auto";
}

bool ParseQuality(std::string_view name, Quality& out) {
  for (Quality q : {Quality::Low, Quality::High, Quality::Auto})
    if (name == QualityName(q)) {
      out = q;
      return true;
    }
  return false;
}

bool IsSoftwareRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The search words are lower case, so the copy is lowered first. The lambda takes unsigned char
  // because std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

Quality ResolveQuality(Quality chosen, std::string_view glRenderer) {
  if (chosen != Quality::Auto) return chosen;
  return IsSoftwareRenderer(glRenderer) ? Quality::Low : Quality::High;
}

QualitySettings& QualitySettings::Of(World& world) {
  if (auto* s = world.Find<QualitySettings>()) return *s;
  return world.Emplace<QualitySettings>();
}

const QualitySettings& QualitySettings::Of(const World& world) {
  static const QualitySettings defaults;
  // A const world cannot be given settings, so a missing one yields the shared defaults.
  const auto* s = world.Find<QualitySettings>();
  return s ? *s : defaults;
}

}  // namespace engine
