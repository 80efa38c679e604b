#pragma once
// On each arena map: its board plane, icon, the master's stop and the opposing master.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MapInformation : public engine::Component {
 public:
  engine::GameObject* gidPanel = nullptr;
  std::string mapIcon;
  engine::Vec3 masterPosition;
  std::string runMaterial;
  engine::GameObject* enemyMaster = nullptr;

  void Start() override;
  // The opposing master shows on levels 6 and up that are even and not a multiple of 10.
  static bool ShowsEnemyMaster(int levelIndex) { return levelIndex >= 6 && levelIndex % 2 == 0 && levelIndex % 10 != 0; }
};
