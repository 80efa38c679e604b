#pragma once
// An RGBA8 image on the CPU, uploaded to the GPU by the renderer when it changes.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture() = default;
  Texture(int w, int h, std::vector<uint8_t> rgba) { SetPixels(w, h, std::move(rgba)); }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  // Rows from the top, 4 bytes a pixel, straight (not premultiplied) alpha.
  void SetPixels(int w, int h, std::vector<uint8_t> rgba);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  uint64_t Version() const { return version_; }
  bool linearFilter = true;

  // A soft round spot (particles, blob shadows), made once and shared.
  static std::shared_ptr<Texture> SoftCircle();
  static std::shared_ptr<Texture> WhitePixel();

  struct Gpu;
  Gpu* gpu = nullptr;
  uint64_t gpuVersion = 0;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
