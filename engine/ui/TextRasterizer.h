#pragma once
// Text to an RGBA bitmap on the CPU through SDL2_ttf, with an outline, a drop shadow, rich-text colours and
// links, word wrap and alignment. Results are cached by text and style. Used by the interface and by
// world-space text. The font is Paths::DataPath() + "/fonts/DejaVuSans-Bold.ttf" unless set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class HAlign { Left, Center, Right };

struct TextStyle {
  int sizePx = 32;
  Color color = Color::White();
  Color outlineColor = Color::Black();
  int outlinePx = 0;
  Color shadowColor = Color::Clear();  // alpha 0 = no shadow
  Vec2 shadowOffsetPx{0, -3};          // y up
  bool bold = false;
  bool richText = true;
  HAlign align = HAlign::Center;
  int maxWidthPx = 0;  // wrap at this width; 0 = no wrap
  float lineSpacing = 1;
};

struct TextLink {
  std::string id;
  Rect box;  // bitmap pixels, origin bottom-left
};

struct TextBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, straight alpha
  std::vector<TextLink> links;
  int lines = 0;
};

class TextRasterizer {
 public:
  // Never null; an empty bitmap when the text is empty or the font cannot be loaded.
  static std::shared_ptr<const TextBitmap> Render(const std::string& text, const TextStyle& style);
  // The bitmap's size without drawing it.
  static Vec2 Measure(const std::string& text, const TextStyle& style);
  static bool Available();
  static void SetFontPath(std::string path);
  static std::string FontPath();
  static void ClearCache();
  // Bitmaps kept in the cache and their pixel bytes.
  static size_t CacheBytes(size_t* count = nullptr);
};

}  // namespace engine::ui
