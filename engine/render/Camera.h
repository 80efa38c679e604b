#pragma once
// A perspective (or orthographic) camera drawing the objects whose layer is in its culling mask.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Gradient, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color::Hex(0x314D79);
  Color backgroundBottom = Color::Hex(0x1A2A44);  // lower colour of the Gradient clear
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = 0;  // cameras draw in increasing depth
  // Pixels of the image a camera draws into its own target (RenderSystem::RenderInto); zero: the screen.
  // Such a camera is left out of the frame.
  Vec2 targetSize{0, 0};

  void OnEnable() override;
  void OnDisable() override;

  // Pixels of the current Screen.
  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;
  Mat4 ViewMatrix() const;        // world to camera
  Mat4 ProjectionMatrix() const;  // camera to clip, GL depth range
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  // Screen points are pixels with the origin bottom-left; z is the distance along the view axis.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;  // 0..1
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ScreenPointToRay(Vec3 screen) const { return ScreenPointToRay(Vec2{screen.x, screen.y}); }

  // The world's enabled camera tagged "MainCamera", else its first enabled camera.
  static Camera* Main(const World& world);
  static const std::vector<Camera*>& AllCameras(const World& world);
};

}  // namespace engine
