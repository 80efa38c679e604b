#include "game/scenes/SkillButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/scenes/ElectricBallSkill.h"
#include "game/scenes/MeteoriteSkill.h"
#include "game/combat/SkillManager.h"
#include "game/core/GameManager.h"

void SkillButton::Start() {
  if (coolDownTxt) coolDownTxt->SetText("");
  ShowAmount();
}

// Writes the current count back unchanged, so showing it takes the same path as spending a charge,
// including the profile save.
void SkillButton::ShowAmount() { SetAmount(Amount()); }

void SkillButton::ShowAmountOf(int v) {
  if (amountTxt) amountTxt->SetText(std::to_string(v));
  if (GameManager::Instance(world())) GameManager::Instance(world())->SaveProfile();
  if (adsImg) adsImg->SetActive(v <= 0);
}

void SkillButton::OnClick() {
  if (inCoolDown) return;
  if (Amount() > 0) {
    MeteoriteAttack();
    SetAmount(Amount() - 1);
    return;
  }
  if (!GameManager::Instance(world())) return;
  engine::Ref<SkillButton> self(this);
  GameManager::Instance(world())->ShowRewardAds(
      [self] {
        if (SkillButton* b = self.Get()) b->MeteoriteAttack();
      },
      nullptr, "OnUseSkill");
}

void SkillButton::StartCoolDown() { StartRoutine(CoolDown()); }

engine::Routine SkillButton::CoolDown() {
  inCoolDown = true;
  if (fillImg) {
    fillImg->SetFillAmount(1);
    engine::ui::DOFillAmount(*fillImg, 0, timeCoolDown).SetEase(engine::Ease::Linear);
  }
  float t = timeCoolDown;
  // With the default 5 seconds the text shows 5, 4, 3, 2, 1 and is then cleared, while the fill
  // runs evenly from 1 to 0 over the same time.
  while (t > 0) {
    if (coolDownTxt) coolDownTxt->SetText(std::to_string(static_cast<int>(t)));
    co_await engine::Wait::Seconds(1);
    t -= 1;
    if (t == 0 && coolDownTxt) coolDownTxt->SetText("");
  }
  inCoolDown = false;
}

int MeteoriteSkill::Amount() const { return GameManager::Instance(world()) ? GameManager::Instance(world())->NumMeteoriteSkill() : 0; }

void MeteoriteSkill::SetAmount(int v) {
  if (GameManager::Instance(world())) GameManager::Instance(world())->SetNumMeteoriteSkill(v);
  ShowAmountOf(v);
}

void MeteoriteSkill::MeteoriteAttack() {
  if (SkillManager::Instance(world())) SkillManager::Instance(world())->MeteoriteAttack();
  StartCoolDown();
}

int ElectricBallSkill::Amount() const {
  return GameManager::Instance(world()) ? GameManager::Instance(world())->NumElectricBallSkill() : 0;
}

void ElectricBallSkill::SetAmount(int v) {
  if (GameManager::Instance(world())) GameManager::Instance(world())->SetNumElectricBallSkill(v);
  ShowAmountOf(v);
}

void ElectricBallSkill::MeteoriteAttack() {
  if (SkillManager::Instance(world())) SkillManager::Instance(world())->HealingSkill();
  StartCoolDown();
}
