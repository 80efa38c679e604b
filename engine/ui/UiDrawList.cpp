/*
 * Collects interface triangles into one vertex array and groups neighbours with the same texture
 * into draw commands. Each vertex carries a copy of the current clip, so a clip change does not
 * split a command.
 */
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

UiVertex UiDrawList::Make(Vec2 p, Vec2 uv, Color c) const {
  UiVertex v;
  v.pos = p;
  v.uv = uv;
  v.color = c;
  v.clipRect = clip_.rect;
  v.holeRect = clip_.hasHole ? clip_.hole : Vec4{0, 0, 0, 0};
  v.clipParams = {clip_.radius, clip_.holeRadius};
  return v;
}

void UiDrawList::Begin(UiTexture* tex, int n) {
  // `first` is the current vertex count, so this must run before the vertices are pushed.
  if (cmds.empty() || cmds.back().texture != tex) cmds.push_back({tex, static_cast<int>(verts.size()), 0});
  cmds.back().count += n;
}

void UiDrawList::AddTriangle(UiTexture* tex, const Vec2 p[3], const Vec2 uv[3], Color c) {
  Begin(tex, 3);
  for (int i = 0; i < 3; ++i) verts.push_back(Make(p[i], uv[i], c));
}

void UiDrawList::AddQuad(UiTexture* tex, const Vec2 p[4], const Vec2 uv[4], Color c) {
  Begin(tex, 6);
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  for (int i : idx) verts.push_back(Make(p[i], uv[i], c));
}

}  // namespace engine::ui
