#pragma once
// An RGBA8 picture on the CPU (rows from the top, straight alpha); the renderer uploads it when its version changes.
#include <cstdint>
#include <functional>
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
    width_ = w; height_ = h; pixels_ = std::move(rgba); mips_.clear(); remake_ = nullptr; released_ = false; ++version_;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { Remade(); return pixels_; }
  uint64_t Version() const { return version_; }
  // Mipmap levels below the picture, made by whoever made it; without them the renderer makes its own.
  void SetMipLevels(std::vector<std::vector<uint8_t>> levels) { mips_ = std::move(levels); ++version_; }
  const std::vector<std::vector<uint8_t>>& MipLevels() const { Remade(); return mips_; }

  // A picture that can be made again (the same pixels and levels) need not stay on the CPU once the GPU
  // holds it: ReleasePixels frees it, and the next reader of Pixels or MipLevels has it made again.
  using Remake = std::function<void(std::vector<uint8_t>& rgba, std::vector<std::vector<uint8_t>>& mips)>;
  void SetRemake(Remake remake) { remake_ = std::move(remake); }
  bool CanRelease() const { return static_cast<bool>(remake_); }
  void ReleasePixels() {
    if (!remake_ || released_) return;
    std::vector<uint8_t>().swap(pixels_);
    std::vector<std::vector<uint8_t>>().swap(mips_);
    released_ = true;
  }
  bool Released() const { return released_; }

  // Owned by the renderer.
  unsigned glId = 0;
  uint64_t glVersion = 0;

 private:
  int width_ = 0, height_ = 0;
  void Remade() const {
    if (!released_) return;
    remake_(pixels_, mips_);
    released_ = false;
  }

  mutable std::vector<uint8_t> pixels_;
  mutable std::vector<std::vector<uint8_t>> mips_;
  Remake remake_;
  mutable bool released_ = false;
  uint64_t version_ = 1;
};

}  // namespace engine::ui
