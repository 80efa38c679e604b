#pragma once
// Draws every canvas, lowest sort order first, each object before its children, in one GL 3.3 batch
// per texture, into the current framebuffer. Runs in the world's render phase at order 100, after
// the 3D world.
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {
class World;
}

namespace engine::ui {

class UiRenderer {
 public:
  // Fills a draw list with every visible graphic (no GL; used by Draw and by tests).
  static void Build(World& world, UiDrawList& out);
  // Before the 3D world (order -50): when no camera draws the frame and the interface would draw what
  // it drew last frame, the frame target is kept as it is and Draw draws nothing.
  static void Prepare(World& world);
  // Needs a current GL 3.3 context with the functions loaded. Returns false when GL is not available.
  static bool Draw(World& world);
  // Adds the render system once per world (only when GL is loaded).
  static void Attach(World& world);
  // Frees GL objects (before the context goes).
  static void Shutdown();
  static int LastDrawCalls();
};

}  // namespace engine::ui
