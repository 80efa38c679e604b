#pragma once
// The first level's guided board phase: four step events raised by the buy buttons, the merged
// "Hero_M_Lv2" and the fight button while the game state is Tutorial.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WorldInstance.h"

class TutorialManager : public engine::Component {
 public:
  enum class TutorialStates { State1 = 0, State2 = 1, State3 = 2 };

  static inline engine::WorldInstance<TutorialManager> Instance;
  static inline engine::WorldEvent<> EndStep1{engine::Event<>::WithNoOp{}};
  static inline engine::WorldEvent<> EndStep2{engine::Event<>::WithNoOp{}};
  static inline engine::WorldEvent<> EndStep3{engine::Event<>::WithNoOp{}};
  static inline engine::WorldEvent<> EndStep4{engine::Event<>::WithNoOp{}};

  TutorialStates tutorialStates = TutorialStates::State1;

  // From the merge step (EndStep2) on, the board takes drags again; false after every scene load.
  bool IsInMergeStep() const { return inMergeStep_; }
  void SetInMergeStep(bool v) { inMergeStep_ = v; }

  void Awake() override { Instance.Set(this); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override {
    Instance.Release(this);
  }

 private:
  bool inMergeStep_ = false;
  engine::Subscription mergeStep_;
};
