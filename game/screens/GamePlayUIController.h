#pragma once
// The main scene's screen router: holds every screen, opens and closes them in answer to game events and
// buttons, and owns the always-visible interface: the money counter, the flying-coin burst through which
// every coin reward of the screens is credited, the toast line, the black cover and the victory confetti.
// A screen whose field is still empty is not built yet: opening it logs a line and does nothing else.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/WorldInstance.h"
#include "engine/tween/Ease.h"
#include "engine/core/World.h"
#include "game/screens/IScaleOnClick.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

class UIScreen;
class GameStartUIHandler;
class InGameUIHandler;
class RunnerUIHandler;
class PlayPauseUIHandler;
class ConfettiWinGamePlay;
class TutorialUIHandler;

class GamePlayUIController : public engine::Component, public IScaleOnClick {
 public:
  static inline engine::WorldInstance<GamePlayUIController> Instance;
  static inline engine::WorldEvent<> OnInterAdsPlay{engine::Event<>::WithNoOp{}};

  // Flying coins.
  engine::Template coinTemplate;
  engine::ui::RectTransform* target = nullptr;
  int maxCoins = 30;
  std::deque<engine::GameObject*> coinsQueue;
  engine::ui::RectTransform* coinHolder = nullptr;
  engine::Ease easeType = engine::Ease::InBack;
  float spread = 140;  // canvas units

  // Every screen of the main scene.
  GameStartUIHandler* gameStartUIHandler = nullptr;
  UIScreen* endGameUIHandler = nullptr;
  UIScreen* previewNewHeroUIHandler = nullptr;
  UIScreen* settingUIHandler = nullptr;
  UIScreen* spinUIHandler = nullptr;
  PlayPauseUIHandler* playPauseUIHandler = nullptr;
  UIScreen* errorNetworkUIHandler = nullptr;
  UIScreen* bonusPackUIHandler = nullptr;
  InGameUIHandler* inGameUIHandler = nullptr;
  UIScreen* dailyRewardUIHandler = nullptr;
  RunnerUIHandler* runnerUIHandler = nullptr;
  UIScreen* loseRunnerUIHandler = nullptr;
  UIScreen* openChestUIHandler = nullptr;
  UIScreen* privacyPolicyUIHandler = nullptr;

  engine::ui::Text* moneyTxt = nullptr;
  std::vector<ConfettiWinGamePlay*> confettis;
  engine::ui::CanvasGroup* logCanvasGroup = nullptr;
  engine::ui::Text* logTxt = nullptr;
  engine::ui::CanvasGroup* blackLoad = nullptr;
  double numBonusCoin = 200;
  engine::GameObject* giftBox = nullptr;

  // Tutorial overlay: pointing hand, arrow, dark panel, and the tutorial's own three buttons.
  engine::GameObject* hand = nullptr;
  engine::GameObject* vector = nullptr;
  engine::GameObject* blackPanel = nullptr;
  engine::GameObject* tutorialBuyMeleeBtn = nullptr;
  engine::GameObject* tutorialBuyRangeBtn = nullptr;
  engine::GameObject* tutorialFightBtn = nullptr;
  // The tutorial's buttons panel; when set it shows the three buttons with their pulsing hand.
  TutorialUIHandler* tutorialUIHandler = nullptr;
  bool isInMergeStep = false;

  // The offer the bonus pack screen shows when it opens.
  double bonusPackReward = 0;
  std::string bonusPackPlacement;

  // True once the run phase exists in the scene; until then the level starts on the board.
  bool hasRunPhase = false;
  // The scene reload once the battle is over, used while no end-of-game screen exists.
  float reloadWithoutEndScreen = 3.0f;

  // Router operations.
  void GameStartUiOpen();
  void GameStartUiClose();
  void RunnerUiClose();
  void LoseRunnerUiOpen();
  void InGameUiOpen();
  void InGAmeUiClose();
  void EndGameUiOpen();
  void PlayPauseUiOpen();
  void PlayPauseUiClose();
  void SpinUIOpen();
  void SpinUIClose();
  void SettingUiOpen();
  void DailyRewardUiOpen();
  // The start screen's weekly reward and hero dictionary (their screens hang on the start screen).
  void RewardWeekUiOpen();
  void DictionaryUiOpen();
  void BonusPackUiOpen();
  void PreviewHeroUiOpen(const std::string& charName);
  void OpenChestUiOpen();
  void ErrorNetworkUiOpen();
  void ErrorNetworkUiClose();
  void CheckNetworkConnect();
  static bool InternetAvailable();
  void LoadBlack();
  void ShowLog(const std::string& log);
  void OnAdsRewardNotReady();

  // The coin burst: `amount` coins fly from a screen position to the counter and `addCoin` is credited
  // as they land, exactly once in total, even if whoever started it goes away mid-flight.
  void AddCoins(engine::Vec2 collectedCoinPosition, int amount, double addCoin,
                std::function<void()> OnAnimationComplete = nullptr);
  engine::Routine Animate(engine::Vec2 collectedCoinPosition, int amount, double addCoin,
                          std::function<void()> OnAnimationComplete = nullptr);
  // Coin bursts still running (or coins still travelling).
  int BurstsInFlight() const;

  double GetBonusCoin() const { return numBonusCoin; }
  void SetBonusPackReward(float numBonus, const std::string& placement);
  void SetBonusPackReward2(double numBonus, const std::string& placement);
  void ShowPrivacyPopup();
  void ShowBonusPackIfLastGameLose();

  // Tutorial overlay steps.
  void StartFirstTutorial();
  void StartTutorial();
  void BuyMeleeEnd();
  void BuyRangeEnd();
  void MergeEnd();
  void TutorialEnd();
  void HandController(bool on);
  void IsShowBlackPanel(bool isShow);

  void Scale(engine::GameObject& obj) override;
  void OnMoneyChange(double newMoneyValue);
  void UpdateNumBonusCoin(double value);

  // The screens that are open now (tests, Escape).
  std::vector<UIScreen*> AllScreens() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Burst;
  const std::vector<std::shared_ptr<Burst>>& Bursts() const { return bursts_; }

 private:
  // New kinds noticed while the run lasts: their previews open with the board.
  std::vector<std::string> pendingPreviews_;
  bool Open(UIScreen* screen, const char* what);
  bool Close(UIScreen* screen);
  engine::Routine StartUpSteps();
  engine::Routine PlaceMergeHand();
  engine::RoutineHandle mergeHand_;
  engine::Routine EndGameLater();
  engine::GameObject* TakeCoin();
  void ReturnCoin(engine::GameObject* coin);
  void OnEscape();
  double GetPriceMelee();

  engine::Subscriptions subs_;
  std::vector<std::shared_ptr<Burst>> bursts_;
  engine::Rng looks_{0xC014};
  double shownMoney_ = -1;
};
