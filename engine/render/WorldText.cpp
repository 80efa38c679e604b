/*
 * Turns a string into a cached texture through one rasterizer hook shared by all texts, and sizes
 * the quad from it. Image() does the rasterizing, also when it is reached through WorldSize().
 * WorldBounds() only estimates from the byte length of the text, so it never rasterizes.
 */
#include "engine/render/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
WorldText::Rasterizer& Hook() {
  static WorldText::Rasterizer r;
  return r;
}
constexpr int kPixelHeight = 64;
}  // namespace

void WorldText::SetRasterizer(Rasterizer r) { Hook() = std::move(r); }
bool WorldText::HasRasterizer() { return static_cast<bool>(Hook()); }

Texture* WorldText::Image() {
  bool outline = outlineColor.a > 0;
  // Text, weight and the presence of an outline decide the pixels; color and fontSize can change
  // without a new image.
  if (image_ && imageText_ == text && imageBold_ == bold && imageOutline_ == outline) return image_.get();
  if (failed_ && imageText_ == text) return nullptr;
  imageText_ = text;
  imageBold_ = bold;
  imageOutline_ = outline;
  failed_ = false;
  if (text.empty()) {
    image_.reset();
    return nullptr;
  }
  if (!Hook()) {
    static bool warned = false;
    if (!warned) Log::Warning("WorldText: no text rasterizer set; world texts are not drawn");
    warned = true;
    failed_ = true;
    return nullptr;
  }
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  RasterRequest req{text, kPixelHeight, bold, outline ? 4.0f : 0.0f};
  if (!Hook()(req, px, w, h) || w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * h * 4) {
    // Remembered so that the same text is not rasterized again on every call.
    failed_ = true;
    image_.reset();
    return nullptr;
  }
  if (!image_) image_ = std::make_shared<Texture>();
  image_->SetPixels(w, h, std::move(px));
  return image_.get();
}

Vec2 WorldText::WorldSize() {
  Texture* t = Image();
  if (!t || t->Height() == 0) return {0, 0};
  // The rasterizer's image is one line tall per kPixelHeight (plus outline); keep its aspect.
  float lines = static_cast<float>(t->Height()) / kPixelHeight;
  // An image 80 pixels tall is 1.25 lines, so fontSize 2 gives a height of 2.5; images under 64
  // pixels still count as one line.
  float h = fontSize * std::max(1.0f, lines);
  return {h * static_cast<float>(t->Width()) / t->Height(), h};
}

Bounds WorldText::WorldBounds() const {
  float r = fontSize * (1 + 0.3f * static_cast<float>(text.size()));
  return {WorldCenter(), {r, r, r}};
}

}  // namespace engine
