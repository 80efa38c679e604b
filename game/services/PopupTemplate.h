#pragma once
// Builds the popup template: a dimmed full-screen canvas with one sub-panel per popup type.
#include <string>

namespace engine {
class World;
class GameObject;
}  // namespace engine

struct PopupTemplateSettings {
  std::string storePageUrl;
  std::string supportEmail;
};

engine::GameObject* BuildPopupTemplate(engine::World& world, const PopupTemplateSettings& settings);
