#pragma once
// The frame's off-window image: a multisampled colour+depth buffer resolved into a plain one
// that can be read back (screenshots) or copied to the window.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget() { Destroy(); }

  // Needs a current GL context. `samples` is clamped to what the driver offers (0/1: no MSAA).
  bool Create(int width, int height, int samples, std::string* error = nullptr);
  // A multisampled image only drawn into and copied from (no resolve buffers, so not readable); a
  // plain one when there are no samples.
  bool CreateDrawOnly(int width, int height, int samples, std::string* error = nullptr);
  bool Resize(int width, int height);
  void Destroy();
  bool Valid() const { return resolveFbo_ != 0; }

  // Makes this the draw framebuffer with a full viewport.
  void Bind() const;
  // Resolves the multisampled image into the readable one.
  void Resolve();
  // Resolves and copies the image to the window's framebuffer, scaled to fit.
  void PresentToWindow(int windowPixelsW, int windowPixelsH);
  // Resolves and reads the image: RGBA8, rows from the top.
  bool ReadPixels(std::vector<uint8_t>& rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  // The framebuffer object drawn into (the interface may bind it back after using its own targets).
  unsigned DrawFramebuffer() const { return msFbo_ ? msFbo_ : resolveFbo_; }

 private:
  int width_ = 0, height_ = 0, samples_ = 0, requestedSamples_ = 0;
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
  uint64_t context_ = 0;
  bool drawOnly_ = false;
};

}  // namespace engine
