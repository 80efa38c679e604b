#pragma once
// The opposing master standing behind the monsters' side of the board.
#include "engine/core/Component.h"

class MasterEnemyAnimation;

class MasterEnemyController : public engine::Component {
 public:
  MasterEnemyAnimation* masterEnemyAnimation = nullptr;

  void Start() override;
};
