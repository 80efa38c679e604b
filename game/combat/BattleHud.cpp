/*
 * Builds the skill buttons and the SkillManager of a battle and returns pointers to them in
 * BattleHudParts. Each button carries its own skill component, which receives the widgets made for
 * it and the clicks. The HUD root is left inactive at the end of its setup, and ShowOnFight
 * activates it when EvenManager raises OnGameStarted.
 */
#include "game/combat/BattleHud.h"

#include "engine/core/Component.h"
#include "game/combat/ElectricBallSkill.h"
#include "game/combat/HudWidgets.h"
#include "game/combat/MeteoriteSkill.h"
#include "game/combat/SkillManager.h"
#include "game/combat/SkillTemplates.h"
#include "game/core/EvenManager.h"

namespace {

using engine::Color;
using engine::Vec2;

// Keeps the HUD hidden until the fight starts.
class ShowOnFight : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  void Awake() override {
    // The handler captures this, so the subscription is kept in sub_ and released in OnDestroy;
    // otherwise the event could call into a destroyed component.
    sub_ = EvenManager::OnGameStarted.Subscribe([this] {
      if (target) target->SetActive(true);
    });
  }
  void OnDestroy() override { sub_.Reset(); }

 private:
  engine::Subscription sub_;
};

// Skill must be a component with fillImg, coolDownTxt, amountTxt, adsImg and OnClick. It is added
// to the button's own object, so the raw pointer captured by the permanent click handler refers to
// a component that sits beside the button.
template <class Skill>
Skill* SkillBtn(engine::Transform& parent, const char* name, const char* caption, Color face, Vec2 pos) {
  // A fixed height above the bottom edge, so a short (landscape) canvas keeps them whole.
  engine::ui::Button* b = HudWidgets::Btn(parent, name, caption, face, {0.5f, 0.0f}, {230, 230}, pos + Vec2{0, 154});
  engine::Transform& t = b->transform();
  auto* skill = b->gameObject().AddComponent<Skill>();
  skill->fillImg = HudWidgets::Picture(t, "Fill", engine::ui::SpriteShape::Circle, {0.5f, 0.5f}, {210, 210}, {},
                                       Color{0, 0, 0, 0.55f});
  skill->fillImg->type = engine::ui::ImageType::Filled;
  skill->fillImg->fillMethod = engine::ui::FillMethod::Radial360;
  skill->fillImg->fillOrigin = 2;
  // An empty fill leaves the button face undimmed until the amount is raised.
  skill->fillImg->SetFillAmount(0);
  skill->coolDownTxt = HudWidgets::Label(t, "CoolDown", "", 110, {0.5f, 0.5f}, {200, 140});
  engine::ui::Image* badge =
      HudWidgets::Picture(t, "AmountBadge", engine::ui::SpriteShape::Circle, {0.85f, 0.85f}, {80, 80}, {}, Color::Hex(0xF0473A));
  skill->amountTxt = HudWidgets::Label(badge->transform(), "Amount", "", 48, {0.5f, 0.5f}, {80, 70});
  skill->adsImg = &HudWidgets::Picture(t, "Ads", engine::ui::SpriteShape::RoundedRect, {0.5f, 0.05f}, {120, 56}, {},
                                       Color::Hex(0x2ECC71))
                       ->gameObject();
  HudWidgets::Label(skill->adsImg->transform(), "AdsText", "AD", 40, {0.5f, 0.5f}, {120, 56});
  skill->adsImg->SetActive(false);
  b->onClick.AddForever([skill] { skill->OnClick(); });
  return skill;
}

}  // namespace

BattleHudParts BattleHud::Build(engine::GameObject& canvas) {
  BattleHudParts parts;
  engine::World& world = canvas.world();
  engine::ui::RectTransform* root = HudWidgets::Node(canvas.transform(), "BattleHud", {0.5f, 0.5f}, {1080, 1920});
  root->Stretch();
  parts.root = &root->gameObject();
  // The centres are 320 apart and each button is 230 wide, which leaves a gap of 90 between them.
  parts.meteorite = SkillBtn<MeteoriteSkill>(root->transform(), "MeteoriteSkill", "", Color::Hex(0xFF7A1A), {-160, 0});
  HudWidgets::Label(parts.meteorite->transform(), "Icon", "METEOR", 44, {0.5f, 0.3f}, {220, 60});
  parts.heal = SkillBtn<ElectricBallSkill>(root->transform(), "ElectricBallSkill", "", Color::Hex(0x19C6C0), {160, 0});
  HudWidgets::Label(parts.heal->transform(), "Icon", "HEAL", 44, {0.5f, 0.3f}, {220, 60});
  parts.root->SetActive(false);
  // Sits on the canvas and not on the root, so the listener does not depend on the object that was
  // just deactivated.
  canvas.AddComponent<ShowOnFight>()->target = parts.root;

  engine::GameObject* manager = world.CreateObject("SkillManager");
  parts.skills = manager->AddComponent<SkillManager>();
  parts.skills->projectiles = {SkillTemplates::Meteor(), SkillTemplates::ElectricBall()};
  // Seen from the aim point at {0, 0, 4}, this is 34 higher and 26 back along z.
  parts.skills->spawnPosition = {0, 34, -22};
  engine::GameObject* aim = world.CreateObject("SkillTarget", &manager->transform());
  aim->transform().SetPosition({0, 0, 4});
  parts.skills->target = &aim->transform();
  return parts;
}
