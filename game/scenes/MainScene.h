#pragma once
namespace engine {
class World;
}

// One level: arena, board, cameras, pools and the screens.
void BuildMainScene(engine::World& world);
