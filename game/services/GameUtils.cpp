/*
 * Raises a popup of the given type from the shared template and returns its controller. The store
 * page and support address come from the world's PhoneServices; without one both stay empty and
 * the popup is still built.
 */
#include "game/services/GameUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/LogUtils.h"
#include "game/services/PhoneServices.h"
#include "game/services/PopupController.h"
#include "game/services/PopupTemplate.h"


PopupController* GameUtils::ShowDialog(engine::World& world, PopupType type) {
  PopupTemplateSettings s;
  if (PhoneServices* p = PhoneServices::Find(world)) {
    s.storePageUrl = p->Settings().storePage + p->Settings().appIdentifier;
    s.supportEmail = p->Settings().supportEmail;
  }
  world.BeginBuild();
  engine::GameObject* root = BuildPopupTemplate(world, s);
  // A popup raised during start-up (the update offer) stays up through the main scene's load.
  world.DontDestroyOnLoad(root);
  auto* controller = root->GetComponent<PopupController>();
  // PopupController::Start picks the panel to show from m_Type, so the type has to be in place
  // before Start runs.
  controller->m_Type = type;
  world.EndBuild();
  LogUtils::Log(std::string("Popup ") + PopupTypeName(type));
  return controller;
}
