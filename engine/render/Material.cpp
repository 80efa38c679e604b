/*
 * Holds the named material registry, the CPU side of textures and two built-in textures. The
 * registry shares ownership, so Clear drops its references while materials held elsewhere live on.
 */
#include "engine/render/Material.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<Material>>& Registry() {
  static std::unordered_map<std::string, std::shared_ptr<Material>> r;
  return r;
}
}  // namespace

void Resources::RegisterMaterial(const std::string& name, std::shared_ptr<Material> m) {
  // A material that already has a name keeps it, even when registered under another.
  if (m && m->name.empty()) m->name = name;
  Registry()[name] = std::move(m);
}

std::shared_ptr<Material> Resources::LoadMaterial(const std::string& name) {
  auto it = Registry().find(name);
  // A null registered under a name counts as missing.
  if (it == Registry().end() || !it->second) {
    Log::Warning("Resources: no material named \"" + name + "\"");
    return nullptr;
  }
  return it->second;
}

void Resources::Clear() { Registry().clear(); }

void ReleaseTextureGpu(Texture& t);  // RenderSystem.cpp

Texture::~Texture() { ReleaseTextureGpu(*this); }

void Texture::SetPixels(int w, int h, std::vector<uint8_t> rgba) {
  width_ = w;
  height_ = h;
  pixels_ = std::move(rgba);
  // Forces exactly four bytes per pixel: short input is padded with zeros and excess is cut.
  pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  ++version_;
}

std::shared_ptr<Texture> Texture::SoftCircle() {
  static std::shared_ptr<Texture> t = [] {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // The half steps sample pixel centres, which keeps the spot symmetric.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = math::Clamp01(1.0f - d);
        // Smooths the falloff at both ends: 0.25 becomes about 0.156, stored as alpha 40.
        a = a * a * (3 - 2 * a);
        uint8_t* p = &px[static_cast<size_t>(y * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::lround(a * 255));
      }
    return std::make_shared<Texture>(n, n, std::move(px));
  }();
  return t;
}

std::shared_ptr<Texture> Texture::WhitePixel() {
  // One instance is shared by all callers, so changing its pixels changes it for each of them.
  static std::shared_ptr<Texture> t = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return t;
}

}  // namespace engine
