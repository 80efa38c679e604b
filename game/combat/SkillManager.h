#pragma once
// Performs the two battle skills: the meteor that takes a third of every living monster's maximum
// health, and the heal of a third of its maximum for every hero. Only while the battle runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/WorldInstance.h"

class SkillManager : public engine::Component {
 public:
  static inline engine::WorldInstance<SkillManager> Instance;

  bool keepAcrossScenes = false;
  // 0: the meteor, 1: the electric ball.
  std::vector<engine::Template> projectiles;
  engine::Vec3 spawnPosition{0, 30, -30};
  engine::GameObject* currentProjectile = nullptr;
  float speed = 500;
  engine::Transform* target = nullptr;
  float timeColDown = 5;

  void MeteoriteAttack();
  void HealingSkill();
  void ElectricBallAttack();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Launch(size_t index);
};
