#pragma once
// Combat state of one unit on the board or the road, and the only door for damage and healing.
//
// Life of a unit: built by the catalogue (SetUpStats, cell, inGrid, SetModel; SetBossPower for a boss) →
// enabled (listens to OnGameStarted and OnHeroSpawn) → first frame (maxHealth fixed, CharToGrid) →
// hits and heals → dead for good at health 0 → removed from the match lists when its object is destroyed.
//
// The visual, physics, navigation and sound sides plug in through the events and hooks below, so this
// class runs (and is tested) without them.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/combat/CharacterType.h"
#include "game/combat/CombatType.h"
#include "game/combat/EnemyType.h"
#include "game/combat/ITakeDamege.h"

class CharController;
class HealthBar;
class BillBoard;
class CharacterVisual;

class CharacterStats : public engine::Component, public ITakeDamege {
 public:
  CharController* charController = nullptr;
  engine::GameObject* zoneLight = nullptr;
  int health = 0;
  int damege = 0;
  std::string charName;
  int power = 0;
  int maxHealth = 0;
  CharacterType characterType = CharacterType::Hero;
  CombatType combatType = CombatType::Melee;
  EnemyType enemyType = EnemyType::None;
  engine::Transform* modelParent = nullptr;
  HealthBar* healthBar = nullptr;
  BillBoard* billBoard = nullptr;
  CharacterVisual* characterVisual = nullptr;
  int xBoard = 0;
  int yBoard = 0;
  bool isDeath = false;
  bool inGrid = false;
  engine::Event<int> OnTakeDamege;
  bool vabrating = false;

  // Raised at death, after the death look: the animator fires "Die", the body leaves physics
  // (kinematic trigger) and the navigation agent stops with radius 0.
  engine::Event<> OnDeath;
  // Raised when SetBoardPosAndMove arrives: idle animation, kinematic body, trigger collider.
  engine::Event<> OnBoardMoveEnd;


  void SetUpStats(int setHealth, int setDamege, const std::string& setName, CharacterType setCharacterType,
                  CombatType setCombatType, int setPower, EnemyType setEnemyType);
  void SetBossPower(int hp, int atk);
  void SetModel(engine::GameObject* model);
  void SetBoardPos(int xPos, int yPos);
  void SetBoardPosAndMove(int xPos, int yPos);
  void CharToGrid();

  engine::Subscription AddTakeDamegeListener(std::function<void(int)> listener) override;
  void TakeDamege(int _damege) override;
  void Healing(int heal);

  void DestroyMe();
  void CheckCanMerge(bool value);
  void ShowZoneLight(bool isShow);
  void DeathVisual();
  void AliveVisual();
  float GetSize() const;
  int GetMaxHealth() const { return maxHealth; }
  int GetDamge() const { return damege; }
  void TurnOnHealthBar();

  static engine::Vec3 CellPosition(int x, int y, float height = 1.5f) {
    return {4.0f * x - 8.0f, height, 4.0f * y - 12.0f};
  }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Death();
  void ShowCoinEarned(int amount);
  void VabratePlay();
  void PlaySound(std::string_view key, float volume) const;
  void GrowModel(float bossBarHeight);
  engine::Routine OnHeroSpawn();
  engine::Routine Vabrate();
  engine::Routine ScaleModel(float from, float to, float seconds, float barSize);
  engine::Routine RaiseBar(float height, float seconds);
  engine::Routine MoveTo(engine::Vec3 target, float seconds);

  engine::Subscriptions subs_;
  engine::RoutineHandle scale_, bar_, move_;
};
