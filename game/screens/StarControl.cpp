/*
 * Splits a level number into a tier colour and a count of shown stars.
 */
#include "game/screens/StarControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void StarControl::ShowStar(int level) {
  gameObject().SetActive(true);
  if (!starSprites.empty() && maxStar > 0) {
    // With maxStar 3, levels 1 to 3 give tier 0 and level 4 gives tier 1; levels past the last
    // colour keep it.
    const int tier = std::clamp((level - 1) / maxStar, 0, static_cast<int>(starSprites.size()) - 1);
    for (engine::ui::Image* s : stars) s->color = starSprites[static_cast<size_t>(tier)];
  }
  if (maxStar <= 0) return;
  int k = level % maxStar;
  // Level 6 leaves remainder 0 and shows all three; level 4 shows one, the last in the list.
  if (k == 0) k = maxStar;
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) stars[static_cast<size_t>(i)]->gameObject().SetActive(i >= maxStar - k);
}

void StarControl::TurnOn(bool isOn) { gameObject().SetActive(isOn); }
