#pragma once
// What the board tells (and asks) the tutorial. This base is no tutorial: every step is allowed.
enum class CombatType;

class Tutorial {
 public:
  virtual ~Tutorial() = default;
  // During the tutorial, drags are allowed only in its merge step.
  virtual bool InMergeStep() const { return false; }
  virtual void BuyStepDone(CombatType kind) { (void)kind; }
  virtual void HeroPlaced() {}
};
