#pragma once
// The graphics quality: high draws with 4x MSAA and the fine meshes, low with no MSAA, every unit's
// coarse mesh at any size and its coarser ones while it is small on screen, and lights highlights per
// vertex like the rest. Auto is high on a hardware GPU and low on a software rasterizer. Only the
// looks depend on it, never the rules.
#include <string>
#include <string_view>

namespace engine {

class World;

enum class Quality { Low, High, Auto };

const char* QualityName(Quality q);  // "low", "high", "auto"
bool ParseQuality(std::string_view name, Quality& out);
// A GL_RENDERER string of a rasterizer that runs on the CPU (llvmpipe, softpipe, SwiftShader...).
bool IsSoftwareRenderer(std::string_view glRenderer);
// Low or high: what `chosen` means on this renderer (auto with no renderer known is high).
Quality ResolveQuality(Quality chosen, std::string_view glRenderer);

// A world's quality: QualitySettings::Of(world), made on first use.
struct QualitySettings {
  Quality chosen = Quality::High;
  std::string renderer;  // GL_RENDERER of the context drawing the world; empty without graphics
  int highSamples = 4;

  Quality Effective() const { return ResolveQuality(chosen, renderer); }
  int MsaaSamples() const { return Effective() == Quality::High ? highSamples : 0; }
  bool CoarseMeshes() const { return Effective() == Quality::Low; }

  static QualitySettings& Of(World& world);
  static const QualitySettings& Of(const World& world);  // the defaults when the world has none yet
};

}  // namespace engine
