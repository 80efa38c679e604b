#pragma once
// Triangles for the interface in screen pixels, in draw order, with the clip state of each vertex.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTexture.h"

namespace engine::ui {

struct UiClip {
  // Visible area (a rect, optionally rounded or elliptic); and a hole that hides what is inside it.
  Vec4 rect{-1e9f, -1e9f, 1e9f, 1e9f};  // minX, minY, maxX, maxY
  float radius = 0;                      // corner radius; < 0 = ellipse
  Vec4 hole{0, 0, 0, 0};
  float holeRadius = 0;
  bool hasHole = false;
};

struct UiVertex {
  Vec2 pos;
  Vec2 uv;
  Color color;
  Vec4 clipRect;
  Vec4 holeRect;
  Vec2 clipParams;  // clip radius, hole radius (-1 ellipse); hole rect empty = none
};

struct UiDrawCmd {
  UiTexture* texture = nullptr;
  int first = 0, count = 0;
};

class UiDrawList {
 public:
  void Clear() { verts.clear(); cmds.clear(); }
  void SetClip(const UiClip& c) { clip_ = c; }
  const UiClip& Clip() const { return clip_; }
  void AddTriangle(UiTexture* tex, const Vec2 p[3], const Vec2 uv[3], Color c);
  // Corners bottom-left, top-left, top-right, bottom-right; uv likewise.
  void AddQuad(UiTexture* tex, const Vec2 p[4], const Vec2 uv[4], Color c);

  std::vector<UiVertex> verts;
  std::vector<UiDrawCmd> cmds;

 private:
  UiVertex Make(Vec2 p, Vec2 uv, Color c) const;
  void Begin(UiTexture* tex, int n);
  UiClip clip_;
};

}  // namespace engine::ui
