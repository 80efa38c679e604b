/*
 * Works in two stages that share the catalogue's definitions. Install prepares them: it sets the
 * unit template and fills in hit and projectile templates. Assemble then takes one unit with its
 * model, finds or creates the model's animator, fire point and attack listener, records them in
 * ModelInfor, and connects them to the unit's attack and animation components.
 */
#include "game/board/UnitAssembly.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/board/ChessCreater.h"
#include "game/combat/AnimationControllerListener.h"
#include "game/combat/AttackFactory.h"
#include "game/combat/BattleUnit.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAnimation.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterVisual.h"
#include "game/combat/ModelInfor.h"
#include "game/combat/ProjectileTemplates.h"
#include "game/combat/VisualFXController.h"
#include "game/core/GameServices.h"

engine::Template UnitAssembly::BattleUnitTemplate() {
  // Being static, the base template can be used in the builder without a capture and outlives the
  // template returned here.
  static const engine::Template base = ChessCreater::DefaultUnitTemplate();
  return engine::Template("Unit", [](engine::GameObject& root) {
    base.Build(root);
    BattleUnit::AddParts(root);
  });
}

void UnitAssembly::Install(ChessCreater& catalogue) {
  // Shots only ever meet units and the ground, never each other.
  engine::Physics::IgnoreLayerCollision(catalogue.gameObject().world(), ProjectileTemplates::kProjectileLayer, ProjectileTemplates::kProjectileLayer,
                                        true);
  catalogue.unitTemplate = BattleUnitTemplate();
  // Taken by reference, so the templates are stored in the catalogue's own definitions, where
  // Assemble reads them later.
  for (CharacterSO& d : catalogue.characterSOs) BindTemplates(d);
  catalogue.assembleUnits = true;
}

// Ranged units always get the flight parts built here; the art layer dresses them through
// the world's looks. Hit effects from the art layer are kept.
void UnitAssembly::BindTemplates(CharacterSO& d) {
  // The third palette colour is the accent; shorter palettes fall back to white.
  const engine::Color accent = d.palette.size() >= 3 ? d.palette[2] : engine::Color::White();
  const bool pooledHit = d.attackKind == AttackKind::ToonBullet;
  // The hit effect must be settled before the projectile, which is built with it. An empty name or
  // "None" means the definition has no effect.
  if (!d.hitPartical.Valid() && !d.hitName.empty() && d.hitName != "None")
    d.hitPartical = ProjectileTemplates::HitEffect(d.hitName, accent, pooledHit);
  if (d.combatType == CombatType::Range && !d.bulletName.empty() && d.bulletName != "None")
    d.bullet = ProjectileTemplates::Projectile(d.attackKind, d.bulletName, accent, d.hitPartical);
}

void UnitAssembly::Assemble(engine::GameObject& unit, engine::GameObject& model, const CharacterSO& d) {
  // Fields already set on ModelInfor are kept; the steps below fill only the gaps.
  auto* info = model.GetComponent<ModelInfor>();
  if (!info) info = model.AddComponent<ModelInfor>();
  if (!info->animator) info->animator = model.GetComponentInChildren<engine::Animator>(true);
  // Without a controller the animator stays null, and the code below allows for that.
  if (!info->animator)
    if (auto controller = GameServices::Of(model.world()).catalogue().UnitController())
      info->animator = model.AddComponent<engine::Animator>(std::move(controller));
  if (!info->firePoint) {
    if (engine::Transform* fp = model.transform().Find("FirePoint")) {
      info->firePoint = fp;
    } else {
      // Made as a child of the model, so the fire point moves and turns with it.
      engine::GameObject* made = model.world().CreateObject("FirePoint", &model.transform());
      made->transform().SetLocalPosition({0, 0.7f, 0.35f});
      info->firePoint = &made->transform();
    }
  }
  if (!info->visualFXController) info->visualFXController = model.GetComponentInChildren<VisualFXController>(true);
  if (!info->animationControllerListener) {
    // The listener goes on the animator's own object, or on the model when there is no animator.
    engine::GameObject& host = info->animator ? info->animator->gameObject() : model;
    info->animationControllerListener = host.GetComponent<AnimationControllerListener>();
    if (!info->animationControllerListener) info->animationControllerListener = host.AddComponent<AnimationControllerListener>();
  }

  // Done before the hub test, so a unit without CharController still gets its effects controller.
  if (auto* visual = unit.GetComponent<CharacterVisual>()) visual->visualFXController = info->visualFXController;
  auto* hub = unit.GetComponent<CharController>();
  if (!hub) return;
  // Must run before the hub's characterAttack and characterAnimation are read below.
  hub->FindSiblings();
  if (CharacterAttack* attack = hub->characterAttack) {
    // If no factory exists for the combat type, attackable keeps its earlier value while the
    // range, rate and templates are still set.
    if (auto factory = AttackFactory::Create(d.combatType)) attack->attackable = factory->CreateAttack(d.rangeAttackType);
    attack->SetAttackRange(d.attackRange);
    attack->attackRate = d.attackRate;
    // These templates come straight from the definition, so BindTemplates has to run first for any
    // it lacks.
    attack->bullet = d.bullet;
    attack->hitPartical = d.hitPartical;
    attack->firePoint = info->firePoint;
    info->animationControllerListener->characterAttack = attack;
  }
  if (hub->characterAnimation) hub->characterAnimation->animator = info->animator;
}
