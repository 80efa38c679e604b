#pragma once
// A region of a texture with optional nine-slice borders, and the built-in procedural sprites.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTexture.h"

namespace engine::ui {

// Drawn once into an anti-aliased atlas (kept on disk where a cache folder is set). White shapes take the image colour; the icons
// (coin, key, chest, ...) carry their own colours and are tinted by it.
enum class SpriteShape {
  None,         // plain white
  RoundedRect,  // sliced, flat
  Button,       // sliced, with a bevel: light top, darker lip at the bottom
  Panel,        // sliced, soft inner gradient and a rim
  Shadow,       // sliced, soft blurred rounded rect for drop shadows (black)
  Circle,
  Ring,
  SoftCircle,   // radial glow
  Star,
  Coin,
  Key,
  Chest,
  Hand,
  Arrow,        // points right
  Lock,
  Check,
  Cross,
  Heart,
  Gear,
  Speaker,      // with two sound waves
  Phone,        // shaking
  Gift,         // a wrapped box with a bow
  Calendar,     // a page with a 7
  Sword,
  Shield,       // a hero's crest
  ElectricBall, // a cyan orb with a bolt
  Wheel,        // a prize wheel with its pointer
  Meteor,       // a burning rock with its tail
  Count
};

const char* SpriteShapeName(SpriteShape s);

struct Sprite {
  std::shared_ptr<UiTexture> texture;
  Rect uv{0, 0, 1, 1};   // in 0..1, v from the bottom of the texture
  Vec2 pixelSize{1, 1};  // the region's size in texture pixels
  Vec4 border;           // nine-slice borders in texture pixels: left, bottom, right, top
  bool Valid() const { return static_cast<bool>(texture); }
  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  // The whole of a texture.
  static Sprite FromTexture(std::shared_ptr<UiTexture> t);
};

class SpriteAtlas {
 public:
  // Rasterizes the atlas on first use.
  static const Sprite& Get(SpriteShape shape);
  static std::shared_ptr<UiTexture> Texture();
  // The white pixel region (for untextured quads).
  static const Sprite& White() { return Get(SpriteShape::None); }
  // Where the painted atlas is kept between runs (empty: painted every run). Set before first use.
  static void SetCacheFolder(std::string folder);
  // Starts making the atlas on another thread; the first use waits for it. From the thread that uses it.
  static void Preload();
  // The mipmap levels below an RGBA picture, each the 2x2 average of the one above.
  static std::vector<std::vector<uint8_t>> MipChain(const std::vector<uint8_t>& rgba, int w, int h);
};

}  // namespace engine::ui
