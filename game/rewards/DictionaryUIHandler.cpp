/*
 * Fills the hero cards from the profile a frame after the screen opens. Refresh hides the kinds
 * not purchased, writes health and damage on the others, and badges and records those not looked
 * at before. The profile is saved once, after the loop, and only if a name was added.
 */
#include "game/rewards/DictionaryUIHandler.h"

#include "game/board/ChessCreater.h"
#include "game/core/ArrayUtility.h"
#include "game/core/GameManager.h"
#include "game/rewards/CharacterCad.h"
#include "game/rewards/RewardBoard.h"

engine::Routine DictionaryUIHandler::OnTurnOn() {
  co_await engine::Wait::NextFrame();
  Refresh();
}

void DictionaryUIHandler::Refresh() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  UserData& data = gm->GetUserData();
  const auto purchased = data.purchasedHero;
  // A copy taken before the loop, so names appended to data.lookedHero below do not change what
  // counts as seen in this pass.
  const auto looked = data.lookedHero;
  bool wrote = false;
  for (CharacterCad* card : characterCads) {
    if (!card) continue;
    const std::string& name = card->heroList;
    if (!ArrayUtility::IsContain(purchased, name)) {
      card->SetHideInformation();
      continue;
    }
    const CharacterSO* so = ChessCreater::Instance(world()) ? ChessCreater::Instance(world())->NameToSO(name) : nullptr;
    card->SetInformation(so ? so->health : 0, so ? so->damege : 0);
    const bool seen = ArrayUtility::IsContain(looked, name);
    if (!seen) {
      if (!data.lookedHero) data.lookedHero.emplace();
      data.lookedHero->push_back(NullableString(name));
      wrote = true;
    }
    card->SetNew(!seen);
  }
  if (wrote) gm->SaveProfile();
}

void DictionaryUIHandler::CloseBtn() {
  TurnOff();
}
