#pragma once
// A showcase scene for looking at the art: every hero level, every monster, every boss, the effects
// and projectiles, and each arena with a full board seen from the game camera. Build it into the
// current world, then ShowView(name) before rendering a frame (views: "Heroes", "HeroesMelee",
// "HeroesRanged", "Monsters", "Bosses", "Effects", "Arena_Meadow", "Arena_Desert", "Arena_Snow",
// "Arena_Volcano", "Arena_Jungle").
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/art/ArenaLook.h"

namespace engine {
class Camera;
}

struct GalleryView {
  std::string name;
  engine::Vec3 eye, target;
  float fieldOfView = 40;
  bool arena = false;
  ArenaTheme theme = ArenaTheme::Meadow;
};

class ArtGallery {
 public:
  struct Scene {
    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<GalleryView> views;
  };
  static Scene Build(engine::World& w);
  // False when there is no such view.
  static bool ShowView(Scene& scene, const std::string& name);
  // Fills a board with a typical mid-game line-up (heroes on rows 0-2, monsters and a boss on 3-6).
  static void FillBoard(engine::GameObject& parent, uint32_t seed, bool withBoss);
};
