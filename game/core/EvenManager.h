/*
 * Holds the events that let parts of the game signal each other without direct references. The
 * events are static, so they can be raised and listened to with no component alive, and their
 * listeners outlast any one instance. Instance only tracks the component that woke last.
 */
#pragma once
// The game-wide event hub.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WorldInstance.h"

class EvenManager : public engine::Component {
 public:
  static inline engine::WorldInstance<EvenManager> Instance;

  static inline engine::Event<double> OnHeroSpawn;
  static inline engine::Event<> OnGameStarted;
  static inline engine::Event<const std::string&> OnPurchasedNewHero;
  static inline engine::Event<int> OnTakeDamegeMonster{engine::Event<int>::WithNoOp{}};
  static inline engine::Event<double> OnEarnCoinByHitMonster{engine::Event<double>::WithNoOp{}};
  static inline engine::Event<double> OnBuyMeleeUpdatePrice{engine::Event<double>::WithNoOp{}};
  static inline engine::Event<> PreviewHeroToDictionaryBtn{engine::Event<>::WithNoOp{}};
  // Declared by the original hub; nothing raises them.
  static inline engine::Event<> OnHeroWarriorSpawn;
  static inline engine::Event<> OnHeroArcherSpawn;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    // A newer instance may have taken the slot already; clearing it unconditionally would drop
    // that one.
    if (Instance == this) Instance = nullptr;
  }
};
