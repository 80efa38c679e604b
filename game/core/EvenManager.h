/*
 * Gives each game-wide event a static member that is looked up per world, so the code that raises
 * an event and the code that listens need no pointer to each other. The component keeps no state
 * of its own: it registers as its world's Instance in Awake and gives that up in OnDestroy.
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

  static inline engine::WorldEvent<double> OnHeroSpawn;
  static inline engine::WorldEvent<> OnGameStarted;
  static inline engine::WorldEvent<const std::string&> OnPurchasedNewHero;
  static inline engine::WorldEvent<int> OnTakeDamegeMonster{engine::Event<int>::WithNoOp{}};
  static inline engine::WorldEvent<double> OnEarnCoinByHitMonster{engine::Event<double>::WithNoOp{}};
  static inline engine::WorldEvent<double> OnBuyMeleeUpdatePrice{engine::Event<double>::WithNoOp{}};
  static inline engine::WorldEvent<> PreviewHeroToDictionaryBtn{engine::Event<>::WithNoOp{}};
  // Declared by the original hub; nothing raises them.
  static inline engine::WorldEvent<> OnHeroWarriorSpawn;
  static inline engine::WorldEvent<> OnHeroArcherSpawn;

  void Awake() override { Instance.Set(this); }
  void OnDestroy() override {
    Instance.Release(this);
  }
};
