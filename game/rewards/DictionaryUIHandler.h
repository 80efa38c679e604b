#pragma once
// The hero dictionary: a card for every hero kind. Opening it marks every owned kind as seen (written to
// the profile at once), so a new kind's badge shows at the first opening after it was obtained only.
#include <vector>

#include "game/screens/UIScreen.h"

class CharacterCad;

class DictionaryUIHandler : public UIScreen {
 public:
  std::vector<CharacterCad*> characterCads;

  void CloseBtn();
  void Refresh();

 protected:
  engine::Routine OnTurnOn() override;
};
