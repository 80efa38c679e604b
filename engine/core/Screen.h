#pragma once
// The size of the frame being drawn, in pixels, and the display's density.
// Header-only so the renderer and the interface can read it without linking the platform.
namespace engine {

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static float Dpi() { return dpi_; }
  // Drawable pixels per window point (2 on a high-density display).
  static float PixelScale() { return pixelScale_; }
  static float Aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }

  // Set by the application when the window or the offscreen target changes size (and by tests).
  static void SetSize(int w, int h) { width_ = w > 0 ? w : 1; height_ = h > 0 ? h : 1; }
  static void SetDpi(float dpi) { dpi_ = dpi; }
  static void SetPixelScale(float s) { pixelScale_ = s; }

 private:
  static inline int width_ = 540, height_ = 960;
  static inline float dpi_ = 160, pixelScale_ = 1;
};

}  // namespace engine
