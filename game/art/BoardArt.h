#pragma once
// Board bits the merge code places: the cell highlight, the drop marker, the merge marker under
// units that can merge ("zone light"), and a grid plane for scenes without an arena.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

class CellHighlight;
class DropMarker;

class BoardArt {
 public:
  static CellHighlight* BuildCellHighlight(engine::GameObject& parent);
  static DropMarker* BuildDropMarker(engine::GameObject& parent);
  static DropMarker* BuildZoneLight(engine::GameObject& parent);
  // The flat rounded square (fill) and its outline, 4 x 4 in XZ, cached.
  static std::shared_ptr<engine::Mesh> RoundedSquare(float size, float radius);
  static std::shared_ptr<engine::Mesh> RoundedFrame(float size, float radius, float width);
};
