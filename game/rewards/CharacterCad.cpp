/*
 * Switches a card between unknown and revealed, changing texts and portrait together. heroList has
 * to be set beforehand, since both ways hand it to the portrait.
 */
#include "game/rewards/CharacterCad.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameUtility.h"
#include "game/rewards/HeroPortrait.h"

void CharacterCad::SetHideInformation() {
  hidden_ = true;
  if (healthTxt) healthTxt->SetText("???");
  if (damegeTxt) damegeTxt->SetText("???");
  if (avatarImg) {
    avatarImg->Show(heroList);
    avatarImg->SetHidden(true);
  }
  // A hidden card drops a badge left from earlier; SetInformation leaves the badge to its caller.
  SetNew(false);
}

void CharacterCad::SetInformation(int health, int damege) {
  hidden_ = false;
  if (healthTxt) healthTxt->SetText(GameUtility::SimpleMoneyText(health));
  if (damegeTxt) damegeTxt->SetText(GameUtility::SimpleMoneyText(damege));
  if (avatarImg) avatarImg->Show(heroList);
}

void CharacterCad::SetNew(bool isNew) {
  if (newImgObj) newImgObj->SetActive(isNew);
}

// The badge object's active flag is the only record, so a card without that object is never new.
bool CharacterCad::IsNew() const { return newImgObj && newImgObj->ActiveSelf(); }
