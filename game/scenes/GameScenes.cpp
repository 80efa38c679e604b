/*
 * Registers the two scene builders; each lambda holds a reference to the world, which must outlive
 * the registration.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"

void RegisterGameScenes(engine::World& world) {
  engine::SceneManager::Of(world).Register("Loading", [&world] { BuildLoadingScene(world); });
  engine::SceneManager::Of(world).Register("Main", [&world] { BuildMainScene(world); });
}
