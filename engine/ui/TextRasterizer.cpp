/*
 * Turns a string and a style into an RGBA bitmap on the CPU, and keeps finished bitmaps so a
 * repeated request need not be drawn again. Render looks its key up in the cache; on a miss LayOut
 * cuts the text into placed pieces, Canvas4 blends their glyphs in floats, and the result becomes
 * bytes plus link boxes. Measure runs the same LayOut and draws nothing. Fonts, bitmaps and the
 * byte count share one static object with no lock, so calls must not overlap between threads.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

// A null font in `open` records an attempt that failed. cacheBytes is the running sum of the
// cached rgba capacities, so code that changes `cache` must adjust it too.
struct Fonts {
  std::string path;
  bool initTried = false, ok = false, warned = false;
  std::map<std::tuple<int, int, bool>, TTF_Font*> open;
  std::unordered_map<std::string, std::shared_ptr<const TextBitmap>> cache;
  size_t cacheBytes = 0;
  size_t trimAt = kTrimBytes;

  // Counters and clocks make a new text every second: past a few megabytes, the bitmaps no text shows any
  // more go (a text holds the one it shows), the others stay however many there are.
  static constexpr size_t kTrimBytes = size_t{4} << 20;
  // Counts a new bitmap and sweeps once the total passes trimAt. A use count of 1 means the cache
  // is the sole owner; the pointer Render still holds protects the bitmap just added.
  void Keep(const std::string& key, const std::shared_ptr<const TextBitmap>& bitmap) {
    auto [it, added] = cache.try_emplace(key, bitmap);
    if (!added) return;
    cacheBytes += bitmap->rgba.capacity();
    if (cacheBytes <= trimAt) return;
    cacheBytes = 0;
    for (auto i = cache.begin(); i != cache.end();)
      if (i->second.use_count() == 1) {
        i = cache.erase(i);
      } else {
        cacheBytes += i->second->rgba.capacity();
        ++i;
      }
    // Doubling what survived keeps sweeps rare while much text is on show: 3 MiB left sets the
    // next sweep at 6 MiB, 1 MiB left falls back to the 4 MiB floor.
    trimAt = std::max(kTrimBytes, 2 * cacheBytes);
  }
  // Drops only the cache's references; a bitmap that a text still holds lives on until that text
  // lets go.
  void Clear() {
    cache.clear();
    cacheBytes = 0;
    trimAt = kTrimBytes;
  }

  // Fonts have to close before TTF_Quit, and the quit pairs with a TTF_Init that succeeded.
  ~Fonts() {
    for (auto& [k, f] : open)
      if (f) TTF_CloseFont(f);
    if (ok) TTF_Quit();
  }
  // Tries once and remembers the outcome, so a failed start logs one error instead of one per
  // text.
  bool Init() {
    if (!initTried) {
      initTried = true;
      ok = TTF_Init() == 0;
      if (!ok) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
    }
    return ok;
  }
  // Outline and bold are settings of the TTF_Font itself, so each combination gets its own handle.
  // `open` owns the handle; callers must not close it.
  TTF_Font* Get(int size, int outline, bool bold) {
    if (!Init()) return nullptr;
    size = std::clamp(size, 1, 1024);
    auto key = std::make_tuple(size, outline, bold);
    auto it = open.find(key);
    if (it != open.end()) return it->second;
    std::string p = path.empty() ? Paths::DataPath() + "/fonts/DejaVuSans-Bold.ttf" : path;
    TTF_Font* f = TTF_OpenFont(p.c_str(), size);
    if (!f) {
      if (!warned) Log::Error("cannot open font " + p + ": " + TTF_GetError());
      warned = true;
    } else {
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      if (outline > 0) TTF_SetFontOutline(f, outline);
      if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    // A failed open is stored as null too, so this key does not go back to the disk until
    // SetFontPath empties the map.
    open[key] = f;
    return f;
  }
};

Fonts& F() {
  static Fonts f;
  return f;
}

// One word or one stretch of blanks from a single run. x counts from the start of the line, before
// alignment and pad.
struct Piece {
  std::string text;
  int run = 0;
  int line = 0;
  int x = 0, w = 0;
  bool space = false;
};

// Pieces refer to `runs` and `lineWidth` by index, so the three must stay together. lineWidth has
// an entry for each line, blank ones included.
struct Laid {
  std::vector<RichRun> runs;
  std::vector<Piece> pieces;
  std::vector<int> lineWidth;
  int lineSkip = 0, fontHeight = 0, ascent = 0;
  int pad = 0;  // outline and shadow room on each side
  int width = 0, height = 0;
  bool ok = false;
};

int TextWidth(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Splits at spaces and newlines; multi-byte UTF-8 stays inside words.
Laid LayOut(const std::string& text, const TextStyle& st) {
  Laid L;
  // Widths and metrics come from the font without an outline; pad adds the outline's room at the
  // end.
  TTF_Font* base = F().Get(st.sizePx, 0, st.bold);
  if (!base) return L;
  L.ok = true;
  L.runs = st.richText ? ParseRichText(text) : std::vector<RichRun>{RichRun{text, std::nullopt, false, ""}};
  L.lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(base) * st.lineSpacing));
  L.fontHeight = TTF_FontHeight(base);
  L.ascent = TTF_FontAscent(base);
  // Both carry over from run to run, so text after a colour change goes on where the previous run
  // ended.
  int line = 0, x = 0;
  L.lineWidth.push_back(0);
  for (int ri = 0; ri < static_cast<int>(L.runs.size()); ++ri) {
    const RichRun& r = L.runs[static_cast<size_t>(ri)];
    TTF_Font* f = F().Get(st.sizePx, 0, st.bold || r.bold);
    if (!f) f = base;
    size_t i = 0;
    while (i < r.text.size()) {
      char c = r.text[i];
      if (c == '\n') {
        ++line; x = 0; L.lineWidth.push_back(0); ++i;
        continue;
      }
      bool space = c == ' ' || c == '\t';
      size_t j = i;
      while (j < r.text.size() && r.text[j] != '\n' && ((r.text[j] == ' ' || r.text[j] == '\t') == space)) ++j;
      std::string tok = r.text.substr(i, j - i);
      // With a limit of 100, a word of 60 and a space of 10 leave x at 70; a next word of 50 would
      // reach 120, so it starts a new line at 0.
      int w = TextWidth(f, tok);
      // A word that would cross the edge starts a line, unless it is first on its line (then it overflows).
      if (!space && st.maxWidthPx > 0 && x > 0 && x + w > st.maxWidthPx) {
        // A word continuing the previous piece without a space moves with it only if it fits alone.
        ++line; x = 0; L.lineWidth.push_back(0);
      }
      if (space && x == 0 && line > 0 && st.maxWidthPx > 0) { i = j; continue; }  // no leading blanks after a wrap
      L.pieces.push_back({tok, ri, line, x, w, space});
      x += w;
      // Only words extend the width, so blanks at the end of a line do not shift centred or
      // right-aligned text.
      if (!space) L.lineWidth[static_cast<size_t>(line)] = x;
      i = j;
    }
  }
  int maxW = 0;
  for (int w : L.lineWidth) maxW = std::max(maxW, w);
  int shadow = st.shadowColor.a > 0 ? static_cast<int>(std::ceil(std::max(std::fabs(st.shadowOffsetPx.x), std::fabs(st.shadowOffsetPx.y)))) : 0;
  // An outline of 2 and a shadow offset of (0, -3) give 2 + 3 + 1 = 6, so the bitmap grows by 12
  // both ways. The pad is equal on all sides, whichever way the shadow falls.
  L.pad = st.outlinePx + shadow + 1;
  int lines = static_cast<int>(L.lineWidth.size());
  L.width = maxW + 2 * L.pad;
  L.height = (lines - 1) * L.lineSkip + L.fontHeight + 2 * L.pad;
  return L;
}

struct Canvas4 {
  int w, h;
  std::vector<float> px;  // premultiplied rgba
  // Source-over blend; `c` is straight colour and `cov` the glyph's coverage. Pixels outside the
  // canvas are dropped, so an overhanging glyph cannot write past px. Half-covered opaque white
  // over opaque black leaves 0.5 in each colour and alpha 1.
  void Over(int x, int y, Color c, float cov) {
    if (x < 0 || y < 0 || x >= w || y >= h || cov <= 0) return;
    float a = c.a * cov;
    float* d = &px[static_cast<size_t>((y * w + x) * 4)];
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
  }
  // Reads only the surface's alpha as coverage and takes the colour from `c`. The caller still
  // frees `s`; a converted copy is freed here.
  void Blit(SDL_Surface* s, int ox, int oy, Color c) {
    if (!s) return;
    SDL_Surface* conv = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return;
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
      // Steps by pitch in bytes, since a surface row may be longer than w pixels.
      const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
      for (int x = 0; x < conv->w; ++x) Over(ox + x, oy + y, c, static_cast<float>(row[x] >> 24) / 255.0f);
    }
    SDL_UnlockSurface(conv);
    if (conv != s) SDL_FreeSurface(conv);
  }
};

}  // namespace

bool TextRasterizer::Available() { return F().Get(16, 0, false) != nullptr; }
// The path is part of neither the font key nor the bitmap key, so both stores are emptied;
// otherwise old glyphs would come back.
void TextRasterizer::SetFontPath(std::string path) {
  Fonts& f = F();
  for (auto& [k, font] : f.open)
    if (font) TTF_CloseFont(font);
  f.open.clear();
  f.Clear();
  f.warned = false;
  f.path = std::move(path);
}
std::string TextRasterizer::FontPath() { return F().path.empty() ? Paths::DataPath() + "/fonts/DejaVuSans-Bold.ttf" : F().path; }
void TextRasterizer::ClearCache() { F().Clear(); }
size_t TextRasterizer::CacheBytes(size_t* count) {
  size_t bytes = 0;
  for (auto& [k, b] : F().cache) bytes += b->rgba.capacity();
  if (count) *count = F().cache.size();
  return bytes;
}

Vec2 TextRasterizer::Measure(const std::string& text, const TextStyle& style) {
  if (text.empty()) return {};
  Laid L = LayOut(text, style);
  if (!L.ok) return {};
  return {static_cast<float>(L.width), static_cast<float>(L.height)};
}

std::shared_ptr<const TextBitmap> TextRasterizer::Render(const std::string& text, const TextStyle& st) {
  auto col = [](Color c) {
    char b[80];
    snprintf(b, sizeof b, "%.3f,%.3f,%.3f,%.3f|", c.r, c.g, c.b, c.a);
    return std::string(b);
  };
  // Each field of TextStyle goes into the key; a new field must be added here, or texts that
  // differ only in it would share a bitmap. The text comes last because it may itself contain '|'.
  std::string key = std::to_string(st.sizePx) + "|" + col(st.color) + col(st.outlineColor) + std::to_string(st.outlinePx) + "|" +
                    col(st.shadowColor) + std::to_string(st.shadowOffsetPx.x) + "," + std::to_string(st.shadowOffsetPx.y) + "|" +
                    (st.bold ? "b" : "") + (st.richText ? "r" : "") + std::to_string(static_cast<int>(st.align)) + "|" +
                    std::to_string(st.maxWidthPx) + "|" + std::to_string(st.lineSpacing) + "|" + text;
  Fonts& fonts = F();
  if (auto it = fonts.cache.find(key); it != fonts.cache.end()) return it->second;

  auto out = std::make_shared<TextBitmap>();
  Laid L = text.empty() ? Laid{} : LayOut(text, st);
  if (L.ok && !L.pieces.empty()) {
    Canvas4 cv{L.width, L.height, std::vector<float>(static_cast<size_t>(L.width * L.height * 4), 0.0f)};
    int maxW = L.width - 2 * L.pad;
    // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
    auto lineX = [&](int line) {
      int w = L.lineWidth[static_cast<size_t>(line)];
      return st.align == HAlign::Left ? 0 : st.align == HAlign::Center ? (maxW - w) / 2 : maxW - w;
    };
    auto pieceOrigin = [&](const Piece& p) {
      return std::pair<int, int>{L.pad + lineX(p.line) + p.x, L.pad + p.line * L.lineSkip};
    };
    // The style's offset has y up while bitmap rows run down, so (0, -3) becomes sy = 3, three
    // rows lower.
    int sx = static_cast<int>(std::lround(st.shadowOffsetPx.x)), sy = -static_cast<int>(std::lround(st.shadowOffsetPx.y));
    // Shadow, then outline, then fill, so no outline covers a neighbour's letters.
    for (int pass = 0; pass < 3; ++pass) {
      if (pass == 0 && st.shadowColor.a <= 0) continue;
      if (pass == 1 && st.outlinePx <= 0) continue;
      for (const Piece& p : L.pieces) {
        if (p.space) continue;
        const RichRun& r = L.runs[static_cast<size_t>(p.run)];
        bool bold = st.bold || r.bold;
        auto [x, y] = pieceOrigin(p);
        SDL_Color white{255, 255, 255, 255};
        if (pass == 2) {
          TTF_Font* f = fonts.Get(st.sizePx, 0, bold);
          SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, p.text.c_str(), white) : nullptr;
          // A rich-text colour changes the fill alone; shadow and outline keep the style's
          // colours.
          Color c = r.color.value_or(st.color);
          cv.Blit(s, x, y, c);
          if (s) SDL_FreeSurface(s);
        } else {
          // The outlined glyphs reach o pixels further out on each side, so they are placed o back
          // to stay centred on the fill. The shadow uses the same font and so matches the outlined
          // shape.
          int o = st.outlinePx;
          TTF_Font* f = fonts.Get(st.sizePx, o, bold);
          SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, p.text.c_str(), white) : nullptr;
          if (pass == 0) cv.Blit(s, x - o + sx, y - o + sy, st.shadowColor);
          else cv.Blit(s, x - o, y - o, st.outlineColor);
          if (s) SDL_FreeSurface(s);
        }
      }
    }
    out->width = L.width;
    out->height = L.height;
    out->lines = static_cast<int>(L.lineWidth.size());
    out->rgba.resize(static_cast<size_t>(L.width * L.height * 4));
    // Undoes the premultiplying, as TextBitmap holds straight alpha: a pixel of red 0.5 and alpha
    // 0.5 becomes 255 and 128. Zero alpha is kept out of the division.
    for (size_t i = 0; i < static_cast<size_t>(L.width * L.height); ++i) {
      const float* s = &cv.px[i * 4];
      float a = s[3];
      auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      out->rgba[i * 4 + 0] = b(a > 0 ? s[0] / a : 0);
      out->rgba[i * 4 + 1] = b(a > 0 ? s[1] / a : 0);
      out->rgba[i * 4 + 2] = b(a > 0 ? s[2] / a : 0);
      out->rgba[i * 4 + 3] = b(a);
    }
    // Link boxes: the union of each link's pieces on each line.
    for (const Piece& p : L.pieces) {
      const RichRun& r = L.runs[static_cast<size_t>(p.run)];
      if (r.link.empty()) continue;
      auto [x, y] = pieceOrigin(p);
      // Flips to an origin at the bottom: in a bitmap 90 high, a piece at y 6 with font height 38
      // gets box.y = 90 - 44 = 46.
      Rect box{static_cast<float>(x), static_cast<float>(L.height - (y + L.fontHeight)), static_cast<float>(p.w),
               static_cast<float>(L.fontHeight)};
      bool merged = false;
      // Joins a piece to a box of the same link on the same line when it begins within 1.5 pixels
      // of the box's right edge. A link wrapped over two lines therefore yields two boxes with one
      // id.
      for (auto& l : out->links)
        if (l.id == r.link && l.box.y == box.y && std::fabs(l.box.x + l.box.width - box.x) < 1.5f) {
          l.box.width = box.x + box.width - l.box.x;
          merged = true;
          break;
        }
      if (!merged) out->links.push_back({r.link, box});
    }
  }
  // Empty results are cached as well; after a font failure they stay until a sweep or a clear.
  fonts.Keep(key, out);
  return out;
}

}  // namespace engine::ui
