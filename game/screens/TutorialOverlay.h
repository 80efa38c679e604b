#pragma once
// The tutorial's overlay on the board: the dark panel, the pointing hand with its arrow showing the merge,
// and the tutorial's own buy-melee, buy-range and fight buttons, switched step by step.
#include "engine/core/Component.h"

class GameStartUIHandler;
class TutorialUIHandler;

class TutorialOverlay : public engine::Component {
 public:
  // Set in the scene; the router carries these as its own fields.
  struct Parts {
    engine::GameObject* hand = nullptr;
    engine::GameObject* vector = nullptr;
    engine::GameObject* blackPanel = nullptr;
    engine::GameObject* tutorialBuyMeleeBtn = nullptr;
    engine::GameObject* tutorialBuyRangeBtn = nullptr;
    engine::GameObject* tutorialFightBtn = nullptr;
    // The tutorial's buttons panel; when set it shows the three buttons with their pulsing hand.
    TutorialUIHandler* tutorialUIHandler = nullptr;
    bool isInMergeStep = false;
  };
  Parts* parts = nullptr;

  // The steps; the first-level tutorial also turns the start screen's own buttons off.
  void StartFirstTutorial();
  void StartTutorial(GameStartUIHandler* start);
  void BuyMeleeEnd();
  void BuyRangeEnd();
  void MergeEnd();
  void TutorialEnd();
  // The hand drags from the bought warrior onto the starting one, over and over.
  void HandController(bool on);
  void IsShowBlackPanel(bool isShow);

 private:
  void ShowBuyMelee(bool on);
  void ShowBuyRange(bool on);
  void ShowFight(bool on);
  engine::Routine PlaceMergeHand();
  engine::RoutineHandle mergeHand_;
};
