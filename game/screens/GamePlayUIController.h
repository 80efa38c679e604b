#pragma once
// The main scene's screen router: holds every screen, opens and closes them in answer to game events and
// buttons, and shows the money counter. The coin burst, the toast, the black cover with the confetti and
// the tutorial overlay are components of their own on the router's object; it carries their scene-set
// parts as its own fields and forwards to them.
// A screen whose field is still empty is not built yet: opening it logs a line and does nothing else.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/WorldInstance.h"
#include "game/screens/BlackCover.h"
#include "game/screens/CoinBurst.h"
#include "game/screens/IScaleOnClick.h"
#include "game/screens/Toast.h"
#include "game/screens/TutorialOverlay.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIScreen;
class GameStartUIHandler;
class InGameUIHandler;
class RunnerUIHandler;
class PlayPauseUIHandler;

class GamePlayUIController : public engine::Component,
                             public IScaleOnClick,
                             public CoinBurst::Parts,
                             public Toast::Parts,
                             public BlackCover::Parts,
                             public TutorialOverlay::Parts {
 public:
  static inline engine::WorldInstance<GamePlayUIController> Instance;
  static inline engine::WorldEvent<> OnInterAdsPlay{engine::Event<>::WithNoOp{}};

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
  double numBonusCoin = 200;
  engine::GameObject* giftBox = nullptr;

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

  // The coin burst (CoinBurst).
  void AddCoins(engine::Vec2 collectedCoinPosition, int amount, double addCoin,
                std::function<void()> OnAnimationComplete = nullptr);
  engine::Routine Animate(engine::Vec2 collectedCoinPosition, int amount, double addCoin,
                          std::function<void()> OnAnimationComplete = nullptr);
  int BurstsInFlight() const;

  double GetBonusCoin() const { return numBonusCoin; }
  void SetBonusPackReward(float numBonus, const std::string& placement);
  void SetBonusPackReward2(double numBonus, const std::string& placement);
  void ShowPrivacyPopup();
  void ShowBonusPackIfLastGameLose();

  // The tutorial overlay's steps (TutorialOverlay).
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

 private:
  // New kinds noticed while the run lasts: their previews open with the board.
  std::vector<std::string> pendingPreviews_;
  bool Open(UIScreen* screen, const char* what);
  bool Close(UIScreen* screen);
  engine::Routine StartUpSteps();
  engine::Routine EndGameLater();
  void OnEscape();
  double GetPriceMelee();

  // The helper on this object, made in Awake (or on first use before it).
  template <class T>
  T& Helper(T*& slot);

  engine::Subscriptions subs_;
  CoinBurst* coinBurst_ = nullptr;
  Toast* toast_ = nullptr;
  BlackCover* cover_ = nullptr;
  TutorialOverlay* overlay_ = nullptr;
  double shownMoney_ = -1;
};
