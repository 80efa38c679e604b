#pragma once
// Arena maps built by code: ground, the raised 5 x 7 board (checker tiles, hero rows tinted blue,
// monster rows red), its border, low-poly decoration around it (never on the board), the grid plane
// and the walkable floor (ArenaFloor). The board top is at world height 0 and the cells follow the
// board grid: cell (x, y) centred at (4x - 8, 0, 4y - 12).
#include "engine/core/GameObject.h"
#include "game/art/ArenaLook.h"

class ArenaFloor;
namespace engine {
class Camera;
}

struct ArenaParts {
  engine::GameObject* ground = nullptr;
  engine::GameObject* board = nullptr;
  engine::GameObject* gridPlane = nullptr;  // shown before the battle; hide it when the battle starts
  engine::GameObject* decoration = nullptr;
  ArenaFloor* floor = nullptr;
};

class ArenaArt {
 public:
  static constexpr float kBoardTop = 0.0f;
  static constexpr int kColumns = 5, kRows = 7, kHeroRows = 3;
  static constexpr float kCell = 4.0f;

  static ArenaParts Build(engine::GameObject& root, const ArenaLook& look);
  static ArenaColors Colors(ArenaTheme theme);
  static engine::Vec3 CellCenter(int x, int y) { return {kCell * x - 8, kBoardTop, kCell * y - 12}; }
  // Ambient, fog and the sun colour for a theme (global render settings).
  static void ApplyLighting(engine::World& world, ArenaTheme theme);
  // The board camera: behind the hero rows, about 55 degrees down, framing the board in portrait.
  static void PlaceGameCamera(engine::Camera& cam, ArenaTheme theme);
  static const char* ThemeName(ArenaTheme t);
};
