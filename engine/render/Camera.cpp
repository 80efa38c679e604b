/*
 * Lists enabled cameras in the world's registry and converts points between world space, the
 * viewport and screen pixels. World points pass through the view and projection matrices, while
 * screen points become rays built straight from the transform and the view size, with no matrix
 * inverted. Both directions take their size from PixelWidth, PixelHeight and Aspect, so they agree
 * for a camera with its own target as well as for the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Camera::OnEnable() {
  auto& all = RenderRegistry::Of(gameObject().world()).cameras;
  // The search keeps a camera from being listed twice when it is enabled again.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() {
  auto& all = RenderRegistry::Of(gameObject().world()).cameras;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Camera::PixelWidth() const { return targetSize.x > 0 ? targetSize.x : static_cast<float>(Screen::Of(*this).Width()); }
float Camera::PixelHeight() const { return targetSize.y > 0 ? targetSize.y : static_cast<float>(Screen::Of(*this).Height()); }
// The floor of one pixel avoids dividing by zero when the height is zero.
float Camera::Aspect() const { return PixelWidth() / std::max(1.0f, PixelHeight()); }

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Unit scale is used so that a scaled object does not stretch the view.
  return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * Aspect();
    return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 view = ViewMatrix().MultiplyPoint(world);
  Vec4 clip = ProjectionMatrix() * Vec4{view.x, view.y, view.z, 1};
  float w = std::fabs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Ray r = ScreenPointToRay(Vec2{s.x, s.y});
  const Transform& t = transform();
  // z is a distance along the view axis from the camera, so measure from the camera's plane.
  float along = Vec3::Dot(r.direction, t.Forward());
  // Back up to depth zero, then go out to depth z. With along 0.8 and a near plane of 0.3 this
  // steps back 0.375; a z of 10 then needs 12.5 along the ray.
  Vec3 start = r.origin - r.direction * (along > 1e-6f ? nearClipPlane / along : nearClipPlane);
  return start + r.direction * (along > 1e-6f ? s.z / along : s.z);
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  float nx = s.x / PixelWidth() * 2 - 1, ny = s.y / PixelHeight() * 2 - 1;
  const Transform& t = transform();
  if (orthographic) {
    float h = orthographicSize, w = h * Aspect();
    Vec3 o = t.Position() + t.Right() * (nx * w) + t.Up() * (ny * h) + t.Forward() * nearClipPlane;
    return {o, t.Forward()};
  }
  float th = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // At depth 1 the view's half height is the tangent of half the field of view, about 0.577 for 60
  // degrees.
  Vec3 dirCam{nx * th * Aspect(), ny * th, 1};
  Vec3 dir = (t.Rotation() * dirCam).Normalized();
  // Start on the near plane, as the engine's physics rays expect.
  return {t.Position() + dir * (nearClipPlane / std::max(1e-6f, Vec3::Dot(dir, t.Forward()))), dir};
}

// A tagged camera wins wherever it stands in the list; otherwise the one enabled earliest is used.
Camera* Camera::Main(const World& world) {
  Camera* first = nullptr;
  for (Camera* c : RenderRegistry::Of(world).cameras) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

const std::vector<Camera*>& Camera::AllCameras(const World& world) { return RenderRegistry::Of(world).cameras; }

}  // namespace engine
