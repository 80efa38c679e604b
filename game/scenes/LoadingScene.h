#pragma once
namespace engine {
class World;
}

// The first scene: the game manager and the loading bar.
void BuildLoadingScene(engine::World& world);
