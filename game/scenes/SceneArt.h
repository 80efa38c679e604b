#pragma once
// Binds the art to the board and combat seams: unit models from their definitions, the unit template
// (collider, body, merge marker, health bar), arena maps with their grid plane, and the feedback services.
#include "engine/core/Template.h"
#include "engine/physics/LayerMask.h"
#include "game/art/ArenaLook.h"

namespace engine {
class World;
}

class CharacterSO;
struct UnitLook;

namespace SceneArt {

// Layer of the grid plane's box, which the touch ray hits.
constexpr int kBoardLayer = 10;
// The touch mask: the board surface and the heroes standing on it.
inline engine::LayerMask TouchMask() { return engine::LayerMask::Layers({8, kBoardLayer}); }

UnitLook LookOf(const CharacterSO& d);
// The board unit: the catalogue's common unit plus a capsule collider, a kinematic body, the merge
// marker art and a drawn health bar. Its model sits at the board surface while the unit stands at 1.5.
engine::Template UnitTemplate();
ArenaTheme ThemeOfMap(int mapIndex);
// The theme of the map the level being played is on (the first map when no manager is there).
ArenaTheme ThemeOfLevel(const engine::World& world);

// Put in a world before its scene is built, the looks are built as if something drew it (tests that look
// at the art without a renderer).
struct AsIfDrawn {};

// Whether anything draws this world (a rendered backend, or AsIfDrawn): looks are built only then.
bool Rendered(engine::World& world);

// Fills the world's game services with the scene's: unit art, map looks, camera, sounds, interface.
// Services a test has put in already are kept.
void Install(engine::World& world);

}  // namespace SceneArt
