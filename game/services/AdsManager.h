#pragma once
// Tells interested components whether a rewarded ad can be offered now; after a miss it polls every
// 0.2 s until one is ready.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

class AdsManager : public Singleton<AdsManager> {
 public:
  enum class AdState { Ready = 0, NotReady = 1 };
  static inline engine::Event<> OnRewardAdsLoaded{engine::Event<>::WithNoOp{}};
  static inline engine::Event<> OnRewardAdsNotLoaded{engine::Event<>::WithNoOp{}};
  float m_interAdsInterval = 120;

  void CheckRewardLoaded();
  bool Polling() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static bool RewardReady();
  engine::Routine Poll();
  engine::RoutineHandle poll_;
  engine::Subscription reloadSub_;
  bool polling_ = false;
};
