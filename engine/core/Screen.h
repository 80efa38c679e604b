#pragma once
// The size of the frame being drawn, in pixels, and the display's density: one per world,
// Screen::Of(world) or Screen::Of(component).
namespace engine {

class World;
class Component;

class Screen {
 public:
  static Screen& Of(const World& world);
  static Screen& Of(const Component& component);  // its world's

  int Width() const { return width_; }
  int Height() const { return height_; }
  float Dpi() const { return dpi_; }
  // Drawable pixels per window point (2 on a high-density display).
  float PixelScale() const { return pixelScale_; }
  float Aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
  // False for a step that is not shown (a play stepped faster than it is drawn): the renderers skip it.
  bool Drawn() const { return drawn_; }

  // Set by the application when the window or the offscreen target changes size (and by tests).
  void SetSize(int w, int h) { width_ = w > 0 ? w : 1; height_ = h > 0 ? h : 1; }
  void SetDpi(float dpi) { dpi_ = dpi; }
  void SetPixelScale(float s) { pixelScale_ = s; }
  void SetDrawn(bool drawn) { drawn_ = drawn; }

 private:
  int width_ = 540, height_ = 960;
  float dpi_ = 160, pixelScale_ = 1;
  bool drawn_ = true;
};

}  // namespace engine
