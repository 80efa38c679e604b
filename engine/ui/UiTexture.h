#pragma once
// An RGBA8 picture on the CPU (rows from the top, straight alpha); the renderer uploads it when its version changes.
#include <cstdint>
#include <vector>

namespace engine::ui {

class UiTexture {
 public:
  UiTexture() = default;
  UiTexture(int w, int h, std::vector<uint8_t> rgba) { SetPixels(w, h, std::move(rgba)); }
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;
  ~UiTexture();

  void SetPixels(int w, int h, std::vector<uint8_t> rgba) {
    width_ = w; height_ = h; pixels_ = std::move(rgba); mips_.clear(); ++version_;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  uint64_t Version() const { return version_; }
  // Mipmap levels below the picture, made by whoever made it; without them the renderer makes its own.
  void SetMipLevels(std::vector<std::vector<uint8_t>> levels) { mips_ = std::move(levels); ++version_; }
  const std::vector<std::vector<uint8_t>>& MipLevels() const { return mips_; }

  // Owned by the renderer.
  unsigned glId = 0;
  uint64_t glVersion = 0;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<std::vector<uint8_t>> mips_;
  uint64_t version_ = 1;
};

}  // namespace engine::ui
