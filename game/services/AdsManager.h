#pragma once
// Tells interested components whether a rewarded ad can be offered now; after a miss it polls every
// 0.2 s until one is ready.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldEvent.h"
#include "game/core/Singleton.h"

class AdsManager : public Singleton<AdsManager> {
 public:
  enum class AdState { Ready = 0, NotReady = 1 };
  static inline engine::WorldEvent<> OnRewardAdsLoaded{engine::Event<>::WithNoOp{}};
  static inline engine::WorldEvent<> OnRewardAdsNotLoaded{engine::Event<>::WithNoOp{}};
  float m_interAdsInterval = 120;

  void CheckRewardLoaded();
  bool Polling() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool RewardReady();
  engine::Routine Poll();
  engine::RoutineHandle poll_;
  engine::Subscription reloadSub_;
  bool polling_ = false;
};
