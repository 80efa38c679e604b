#include "OffscreenScene.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WorldText.h"

namespace {

uint32_t Crc(const uint8_t* d, size_t n, uint32_t c = 0xFFFFFFFFu) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t v = i;
      for (int k = 0; k < 8; ++k) v = v & 1 ? 0xEDB88320u ^ (v >> 1) : v >> 1;
      table[i] = v;
    }
    made = true;
  }
  for (size_t i = 0; i < n; ++i) c = table[(c ^ d[i]) & 255] ^ (c >> 8);
  return c;
}

void Be32(std::vector<uint8_t>& o, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) o.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Be32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// Text for WorldText through SDL_ttf and the game's bundled font.
bool RasterizeText(const engine::WorldText::RasterRequest& rq, std::vector<uint8_t>& rgba, int& w, int& h) {
  static TTF_Font* fonts[4] = {};
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  int size = rq.pixelHeight;
  int slot = size <= 32 ? 0 : size <= 64 ? 1 : size <= 96 ? 2 : 3;
  if (!fonts[slot]) {
    std::string path = std::string(MR_SOURCE_DIR) + "/data/fonts/DejaVuSans-Bold.ttf";
    fonts[slot] = TTF_OpenFont(path.c_str(), size);
    if (!fonts[slot]) return false;
  }
  TTF_Font* f = fonts[slot];
  int pad = static_cast<int>(rq.outline) + 1;
  SDL_Surface* fill = TTF_RenderUTF8_Blended(f, rq.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!fill) return false;
  SDL_Surface* a = SDL_ConvertSurfaceFormat(fill, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(fill);
  w = a->w + pad * 2;
  h = a->h + pad * 2;
  rgba.assign(static_cast<size_t>(w * h * 4), 0);
  auto src = [&](int x, int y) -> uint8_t {
    if (x < 0 || y < 0 || x >= a->w || y >= a->h) return 0;
    return static_cast<uint8_t*>(a->pixels)[y * a->pitch + x * 4 + 3];
  };
  int o = static_cast<int>(rq.outline);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x - pad, sy = y - pad;
      uint8_t in = src(sx, sy), edge = 0;
      for (int dy = -o; dy <= o && o > 0; ++dy)
        for (int dx = -o; dx <= o; ++dx)
          if (dx * dx + dy * dy <= o * o) edge = std::max(edge, src(sx + dx, sy + dy));
      size_t i = static_cast<size_t>((y * w + x) * 4);
      float fa = in / 255.0f, ea = edge / 255.0f;
      float alpha = fa + ea * (1 - fa);
      uint8_t c = static_cast<uint8_t>(alpha > 0 ? 255 * fa / alpha : 0);
      rgba[i] = rgba[i + 1] = rgba[i + 2] = c;
      rgba[i + 3] = static_cast<uint8_t>(alpha * 255);
    }
  SDL_FreeSurface(a);
  return true;
}

}  // namespace

bool OffscreenScene::Open(engine::World& world, int w, int h, std::string* why) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* win = SDL_CreateWindow("art", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!win) {
    if (why) *why = SDL_GetError();
    return false;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  if (!ctx) {
    if (why) *why = SDL_GetError();
    SDL_DestroyWindow(win);
    return false;
  }
  window_ = win;
  context_ = ctx;
  engine::RenderSystem::ContextCreated();
  std::string err;
  if (!engine::RenderSystem::Attach(world, &err)) {
    if (why) *why = err;
    Close();
    return false;
  }
  target_ = new engine::RenderTarget;
  if (!target_->Create(w, h, 4, &err)) {
    if (why) *why = err;
    Close();
    return false;
  }
  engine::RenderSystem::SetFrameTarget(target_);
  engine::Screen::SetSize(w, h);
  engine::WorldText::SetRasterizer(RasterizeText);
  w_ = w;
  h_ = h;
  return true;
}

void OffscreenScene::Close() {
  if (target_) {
    engine::RenderSystem::SetFrameTarget(nullptr);
    delete target_;
    target_ = nullptr;
  }
  if (context_) {
    engine::RenderSystem::Detach();
    engine::RenderSystem::ContextLost();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    window_ = nullptr;
  }
}

bool OffscreenScene::Frame(engine::World& world, float dt) {
  world.Step(dt);
  return target_ && target_->ReadPixels(rgba_);
}

bool OffscreenScene::WritePng(const std::string& path) const {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(h_) * (w_ * 4 + 1));
  for (int y = 0; y < h_; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), &rgba_[static_cast<size_t>(y) * w_ * 4], &rgba_[static_cast<size_t>(y + 1) * w_ * 4]);
  }
  // zlib stream of stored blocks: no compressor needed.
  std::vector<uint8_t> z{0x78, 0x01};
  size_t pos = 0;
  uint32_t s1 = 1, s2 = 0;
  for (uint8_t b : raw) {
    s1 = (s1 + b) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  while (pos < raw.size() || raw.empty()) {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
    if (last) break;
  }
  Be32(z, (s2 << 16) | s1);
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, static_cast<uint32_t>(w_));
  Be32(ihdr, static_cast<uint32_t>(h_));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(f);
}

std::string OffscreenScene::OutputDir() {
  const char* env = std::getenv("MR_ART_PNG_DIR");
  std::string dir = env && *env ? env : "/tmp/mr_art";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}
