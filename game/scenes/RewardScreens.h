#pragma once
// Builds the reward activities' screens (daily and weekly rewards, spin wheel, bonus pack, hero preview,
// dictionary) on the screen frame, hands them to the router and the start screen, and puts the floating
// gift box over the board.
namespace engine {
class Transform;
class World;
}  // namespace engine
class GamePlayUIController;
class GameStartUIHandler;

namespace RewardScreens {
void Build(engine::World& world, engine::Transform& frame, GamePlayUIController& router, GameStartUIHandler& start);
}
