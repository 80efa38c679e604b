/*
 * Turns a screen pixel into a world-space ray by unprojecting it at both ends of the clip depth
 * range through the inverse view-projection matrix.
 */
#include "engine/physics/Ray.h"

#include <cmath>

namespace engine {

Ray ScreenPointToRay(const Mat4& view, const Mat4& proj, Vec2 screenPoint, Vec2 screenSize) {
  float w = screenSize.x > 0 ? screenSize.x : 1, h = screenSize.y > 0 ? screenSize.y : 1;
  // On an 800-pixel width, x = 400 gives nx = 0.
  float nx = 2.0f * screenPoint.x / w - 1.0f, ny = 2.0f * screenPoint.y / h - 1.0f;
  Mat4 inv = (proj * view).Inverse();
  auto unproject = [&](float nz) {
    Vec4 p = inv * Vec4{nx, ny, nz, 1.0f};
    float iw = std::fabs(p.w) > 1e-12f ? 1.0f / p.w : 1.0f;
    return Vec3{p.x * iw, p.y * iw, p.z * iw};
  };
  Vec3 nearP = unproject(-1.0f), farP = unproject(1.0f);
  return Ray(nearP, farP - nearP);
}

}  // namespace engine
