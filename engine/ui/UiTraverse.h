#pragma once
// Walks every active canvas in draw order (lowest sort order first, parents before children) and reports
// each enabled graphic with its layout, inherited alpha, input switches and clip. Shared by the renderer
// and the event system so both see the same picture.
#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

struct GraphicVisit {
  Graphic* graphic;
  Affine2 toScreen;
  Rect local;
  float alpha;
  bool blocksRaycasts;
  UiClip clip;
};

void ForEachGraphic(World& world, const std::function<void(const GraphicVisit&)>& fn);
// Whether a screen point is inside a clip (its visible area and outside its hole).
bool ClipContains(const UiClip& c, Vec2 p);

}  // namespace engine::ui
