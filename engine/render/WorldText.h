#pragma once
// Text at a world position, facing the camera: gate counters, floating coin texts.
// The pixels come from a rasterizer hook (the interface's font renderer, set up by the platform),
// so this module has no font code of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

enum class TextAnchor3D { Center, Bottom, Top };

class WorldText : public Renderer {
 public:
  std::string text;
  Color color = Color::White();
  Color outlineColor = Color{0, 0, 0, 0.6f};  // alpha 0: no outline
  float fontSize = 1.0f;  // world height of a line
  bool bold = true;
  Vec3 offset;  // world-space offset from the object's position
  TextAnchor3D anchor = TextAnchor3D::Center;
  bool faceCamera = true;  // false: lies in the object's XY plane, facing its -Z

  // Fills a straight-alpha RGBA image (rows from the top) with white text of `pixelHeight` pixels a line;
  // the colour is applied when drawing. Returns false if it cannot draw the text.
  struct RasterRequest {
    std::string text;
    int pixelHeight = 64;
    bool bold = true;
    float outline = 0;  // outline width in pixels, drawn black into the same image
  };
  using Rasterizer = std::function<bool(const RasterRequest&, std::vector<uint8_t>& rgba, int& width, int& height)>;
  static void SetRasterizer(Rasterizer r);
  static bool HasRasterizer();

  // The image for the current text, rebuilt when the text changes; null if nothing can be drawn.
  Texture* Image();
  Vec3 WorldCenter() const { return transform().Position() + offset; }
  Vec2 WorldSize();  // width and height of the drawn quad
  Bounds WorldBounds() const override;

 private:
  std::shared_ptr<Texture> image_;
  std::string imageText_;
  bool imageBold_ = true;
  bool imageOutline_ = false;
  bool failed_ = false;
};

}  // namespace engine
