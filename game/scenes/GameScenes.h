#pragma once
namespace engine {
class World;
}

// Puts the game's scenes in the build list: "Loading" first, then "Main".
void RegisterGameScenes(engine::World& world);
