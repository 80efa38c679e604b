#pragma once
// The eight-segment spin wheel: a free spin every 24 hours (`lastSpinTime`), otherwise one for a rewarded
// ad. The wheel eases to a stop on the drawn segment; its reward is claimed plainly or doubled for an ad.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIScreen.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class SpinSlot;
class HeroPortrait;

enum class SpinType { AllCoin = 0, OneChar = 1 };

class SpinUIHandler : public UIScreen {
 public:
  engine::ui::RectTransform* wheelRect = nullptr;
  engine::ui::RectTransform* rouletteSpin = nullptr;
  engine::Vec2 outPos{0, -1600};
  engine::Vec2 inPos{0, 0};
  engine::ui::RectTransform* title = nullptr;
  engine::Ease easy = engine::Ease::OutQuart;
  std::vector<SpinSlot*> spinSlots;
  bool canSpin = false;
  bool spinning = false;
  engine::GameObject* ads = nullptr;
  engine::ui::CanvasGroup* backPan = nullptr;
  engine::ui::RectTransform* lightTrans = nullptr;
  // The winning segment's reward, enlarged on the reward panel: its icon and amount.
  engine::ui::RectTransform* coinTrans = nullptr;
  engine::ui::Image* coinTransIcon = nullptr;
  engine::ui::Text* coinTransTxt = nullptr;
  engine::ui::RectTransform* claimBtn = nullptr;
  engine::ui::RectTransform* claimx2Btn = nullptr;
  // The hero a hero segment pays, shown turning on the reward panel.
  HeroPortrait* newHero = nullptr;
  // What the reward panel fades away while it is up: the wheel, the spin button and its countdown.
  std::vector<engine::GameObject*> behindReward;
  engine::ui::Text* timeTxt = nullptr;
  int rewardId = 0;
  bool rewarded = true;
  SpinType spinType = SpinType::AllCoin;
  float spinSeconds = 4;

  void TurnOff() override;
  void SpinBtn();
  void SkipBtn();
  void ClaimBtn();
  void Claimx2Btn();
  void OnSpinTest();
  void SetUpSpin();
  // One tick of the free-spin check.
  void CheckFreeSpin();
  float WheelAngle() const { return static_cast<float>(angle_); }

  // The draw: s in 20..29, the wheel stops on segment s mod 8 after turning -45*s degrees.
  static int DrawSteps(engine::Rng& rng);
  static int SegmentOf(int steps) { return steps % 8; }
  // Index of a weighted pick over n entries for a value v in [0, 1]: from the last index down, the first k
  // whose p_k = 1/((2 - 1/2^(n-1)) 2^k) has 1 - p_k < v. The odds are not the p_k: for n = 3 they come out
  // 5/7, 1/7, 1/7.
  static int GetIndexOfArrayRandom(int n, float v);
  static std::string RandomHeroReward(float v);

 protected:
  engine::Routine OnTurnOn() override;
  void OnTurnedOff() override;

 private:
  void OnSpin(int steps, bool stackTicks);
  void OnSpinEnd();
  void ShowChar(const std::string& name);
  void ClaimAnim();
  void OnCoinAnimEnd();
  void FadeWheel(float to);
  void SetSegment4();
  engine::Routine FreeSpinCheck();
  engine::RoutineHandle check_;
  engine::Tweener spin_;
  int angle_ = 0;
  int step_ = 0;
};
