#pragma once
// The phone's back key (Escape, the browser's back), answered for what is drawn on top: a full-screen ad
// closes once its close shows; a popup or panel closes as its close button would; a screen with no close,
// or one that would lose a reward not yet claimed (end screens, chests, the consent), stays; only the
// plain board and a battle toggle the pause, so nothing ever opens beneath another screen.
class GamePlayUIController;

namespace BackKey {
void Press(GamePlayUIController& router);
}
