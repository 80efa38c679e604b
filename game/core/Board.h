#pragma once
// What the rest of the game asks of the merge board's scene. This base: no interface over the board, no
// free units owed, and a reload rebuilds the active scene.
#include "engine/core/SceneManager.h"

enum class CombatType;

class Board {
 public:
  virtual ~Board() = default;
  // The pointer of the current touch started on the interface.
  virtual bool PointerOverUi() const { return false; }
  // Free units of a kind owed to the player (by the run) when the buy button starts.
  virtual int PendingFreeUnits(CombatType kind) { (void)kind; return 0; }
  virtual void ReloadScene(engine::World& world) { engine::SceneManager::Of(world).ReloadActive(); }
};
