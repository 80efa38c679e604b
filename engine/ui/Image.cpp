/*
 * Turns an image into textured quads and triangles: shapes are worked out in the rect's local
 * space and each point goes through the given matrix on its way to the draw list. Populate first
 * settles the sprite and, if asked, shrinks the rect to the sprite's proportions. It then takes
 * one of four paths: nine-slice, one whole quad, a straight partial fill or a radial fan. A sliced
 * image whose sprite has no border falls through to the whole quad.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

const Sprite& Image::ActiveSprite() const { return sprite.Valid() ? sprite : SpriteAtlas::Get(shape); }

namespace {

void Quad(UiDrawList& out, UiTexture* tex, const Affine2& m, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c) {
  // Drops quads without area, so a nine-slice side whose border is 0 adds nothing.
  if (p1.x <= p0.x || p1.y <= p0.y) return;
  Vec2 p[4] = {m.Apply(p0), m.Apply({p0.x, p1.y}), m.Apply(p1), m.Apply({p1.x, p0.y})};
  Vec2 uv[4] = {uv0, {uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}};
  out.AddQuad(tex, p, uv, c);
}

// Maps a point of the rect to the sprite's uv.
Vec2 UvAt(const Rect& r, const Rect& uv, Vec2 p) {
  float tx = r.width > 0 ? (p.x - r.x) / r.width : 0, ty = r.height > 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}

// The point where a ray from the rect's centre at `angle` (radians, 0 = +x, counter-clockwise) leaves it.
Vec2 OnEdge(const Rect& r, float angle) {
  Vec2 c = r.Center(), h = r.Size() * 0.5f;
  float dx = std::cos(angle), dy = std::sin(angle);
  // 1e9 means the ray runs parallel to those sides and never meets them, so the other pair
  // decides. In a 100 x 50 rect at 45 degrees tx is about 70.7 and ty 35.4, so the ray leaves
  // through the top, 25 right of and 25 above the centre.
  float tx = std::fabs(dx) > 1e-6f ? h.x / std::fabs(dx) : 1e9f;
  float ty = std::fabs(dy) > 1e-6f ? h.y / std::fabs(dy) : 1e9f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::Populate(UiDrawList& out, const Affine2& m, const Rect& local, Color tint) {
  const Sprite& s = ActiveSprite();
  UiTexture* tex = s.texture.get();
  Rect r = local;
  if (preserveAspect && type != ImageType::Sliced && s.pixelSize.x > 0 && s.pixelSize.y > 0) {
    float aspect = s.pixelSize.x / s.pixelSize.y;
    // A rect wider than the sprite loses width and stays centred: a 200 x 100 sprite in a 300 x
    // 100 rect gets w = 200 and moves right by 50.
    if (r.width / std::max(r.height, 1e-6f) > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  const Rect& uv = s.uv;
  Vec2 uv0 = uv.Min(), uv1 = uv.Max();

  if (type == ImageType::Sliced && s.HasBorder()) {
    float k = 1.0f / std::max(pixelsPerUnitMultiplier, 1e-3f);
    float bl = s.border.x * k, bb = s.border.y * k, br = s.border.z * k, bt = s.border.w * k;
    // Too small for the borders: shrink them alike.
    float fx = (bl + br) > r.width ? r.width / (bl + br) : 1.0f;
    float fy = (bb + bt) > r.height ? r.height / (bb + bt) : 1.0f;
    bl *= fx; br *= fx; bb *= fy; bt *= fy;
    float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    // The uv cuts use the unscaled border, so the corners show the same part of the sprite however
    // far the drawn borders shrink.
    float du = uv.width / s.pixelSize.x, dv = uv.height / s.pixelSize.y;
    float us[4] = {uv0.x, uv0.x + s.border.x * du, uv1.x - s.border.z * du, uv1.x};
    float vs[4] = {uv0.y, uv0.y + s.border.y * dv, uv1.y - s.border.w * dv, uv1.y};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        Quad(out, tex, m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, tint);
    return;
  }

  if (type != ImageType::Filled || fillAmount >= 1) {
    Quad(out, tex, m, r.Min(), r.Max(), uv0, uv1, tint);
    return;
  }
  // fillAmount is a public field and can bypass the clamp in SetFillAmount.
  float f = math::Clamp01(fillAmount);
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Vec2 p0 = r.Min(), p1 = r.Max();
    bool horiz = fillMethod == FillMethod::Horizontal;
    float len = horiz ? r.width : r.height;
    // Origin 0 keeps the left or bottom edge; other values keep the right or top one. The uv is
    // cut to match, so the picture is cropped, not squeezed.
    if (fillOrigin == 0) (horiz ? p1.x : p1.y) = (horiz ? p0.x : p0.y) + len * f;
    else (horiz ? p0.x : p0.y) = (horiz ? p1.x : p1.y) - len * f;
    Quad(out, tex, m, p0, p1, UvAt(r, uv, p0), UvAt(r, uv, p1), tint);
    return;
  }
  // Radial: a fan from the centre, starting at the origin side and sweeping `f` of a turn.
  static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  float a0 = kStart[std::clamp(fillOrigin, 0, 3)];
  float dir = fillClockwise ? -1.0f : 1.0f;
  float sweep = f * 2 * kPi;
  std::vector<float> angles{0};
  // Add the corners passed on the way, so each triangle stays inside the rect.
  Vec2 h = r.Size() * 0.5f;
  float cornerAngles[4] = {std::atan2(h.y, h.x), std::atan2(h.y, -h.x), std::atan2(-h.y, -h.x), std::atan2(-h.y, h.x)};
  for (float ca : cornerAngles) {
    // The corner's distance along the sweep, brought into 0 to 2 pi. On a square filled clockwise
    // from the bottom to f = 0.5, the left corners lie at 45 and 135 degrees, inside the sweep of
    // 180, which gives three triangles.
    float rel = (ca - a0) * dir;
    rel = std::fmod(rel, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    if (rel > 0 && rel < sweep) angles.push_back(rel);
  }
  angles.push_back(sweep);
  // The corners were tested in a fixed order, but the fan joins neighbouring angles, so they must
  // be in sweep order.
  std::sort(angles.begin(), angles.end());
  Vec2 c = r.Center();
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vec2 e0 = OnEdge(r, a0 + dir * angles[i]), e1 = OnEdge(r, a0 + dir * angles[i + 1]);
    Vec2 p[3] = {m.Apply(c), m.Apply(e0), m.Apply(e1)};
    Vec2 t[3] = {UvAt(r, uv, c), UvAt(r, uv, e0), UvAt(r, uv, e1)};
    out.AddTriangle(tex, p, t, tint);
  }
}

}  // namespace engine::ui
