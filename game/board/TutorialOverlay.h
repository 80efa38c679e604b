#pragma once
// The tutorial's overlay steps, driven by TutorialManager's step events: the dark panel, the copies
// of the buy and fight buttons, and in the merge step a hand that drags from the bought warrior onto
// the starting one along an arrow. The screen router opens it; `isInMergeStep` opens the board to drags.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TutorialUIHandler;

class TutorialOverlay : public engine::Component {
 public:
  static inline TutorialOverlay* Instance = nullptr;

  engine::GameObject* hand = nullptr;
  engine::GameObject* vector = nullptr;
  engine::GameObject* blackPanel = nullptr;
  TutorialUIHandler* tutorialUIHandler = nullptr;
  // The board phase's own buy and fight buttons, hidden while the overlay's copies are shown.
  engine::GameObject* combatButtons = nullptr;
  bool isInMergeStep = false;
  // Hides the banner advertisement for the tutorial and shows it again at its end (scene wiring).
  std::function<void(bool isShow)> setBanner;

  void StartTutorial();
  void StartFirstTutorial();
  void BuyMeleeEnd();
  void BuyRangeEnd();
  void MergeEnd();
  void TutorialEnd();
  void HandController(bool isOn);
  void IsShowBlackPanel(bool isShow);

  void Awake() override { Instance = this; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine PlaceHand();
  engine::Subscriptions subs_;
  engine::RoutineHandle placeHand_;
};
