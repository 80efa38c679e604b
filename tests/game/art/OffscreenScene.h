#pragma once
// Test helper: the engine's offscreen backend, with frames read back and written as PNG.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
class Application;
}  // namespace engine

class OffscreenScene {
 public:
  OffscreenScene();
  // Makes the offscreen GL context at w x h and hooks the renderer into `world`.
  // False (with the reason) when no context can be made.
  bool Open(engine::World& world, int w, int h, std::string* why);
  void Close();
  ~OffscreenScene();

  // Steps the world one frame (which renders) and reads the image back.
  bool Frame(engine::World& world, float dt = 1.0f / 60);
  const std::vector<uint8_t>& Pixels() const { return rgba_; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  // RGBA of pixel (x, y), y from the top.
  const uint8_t* At(int x, int y) const { return &rgba_[(static_cast<size_t>(y) * w_ + x) * 4]; }
  bool WritePng(const std::string& path) const;
  // Where the look PNGs go: $MR_ART_PNG_DIR or /tmp/mr_art.
  static std::string OutputDir();

 private:
  std::unique_ptr<engine::Application> app_;
  std::vector<uint8_t> rgba_;
  int w_ = 0, h_ = 0;
};
