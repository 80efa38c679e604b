#pragma once
#include "engine/core/Geometry.h"

namespace engine {

// The world ray through a screen point. Pixels are measured from the bottom-left corner; the ray starts on
// the near plane. `view` and `proj` are the camera's matrices (Mat4::Perspective or Mat4::Ortho).
Ray ScreenPointToRay(const Mat4& view, const Mat4& proj, Vec2 screenPoint, Vec2 screenSize);

}  // namespace engine
