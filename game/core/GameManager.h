#pragma once
// The one object that lives for the whole process: holds the profile, the match flags and the ad pacing,
// and runs start-up up to the main scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorldInstance.h"
#include "game/core/BoardEntry.h"
#include "game/core/UserData.h"

enum class GameStates { Simple = 0, Tutorial = 1 };

class GameManager : public engine::Component {
 public:
  static inline engine::WorldInstance<GameManager> Instance;

  bool isInGame = false;
  bool firstShowAOA = false;
  bool isStarted = false;
  bool matchEnd = false;
  bool playerIsWinner = false;
  bool gameOver = false;
  bool lastGameIsLose = false;
  bool canShowInterAds = true;
  bool inDelayFirstGame = false;
  bool wasShowRate = false;
  static inline GameStates gameStates = GameStates::Simple;
  float adsInterTimer = 25.0f;
  float timerCounter = 0.0f;
  float lastShowNormalAds = 0.0f;
  float lastShowInter = -25.0f;

  static inline engine::WorldEvent<> OnPlayerDataLoaded;
  static inline engine::WorldEvent<double> OnMoneyChange{engine::Event<double>::WithNoOp{}};
  static inline engine::WorldEvent<int> OnAmountMeteoriteSkillChange{engine::Event<int>::WithNoOp{}};
  static inline engine::WorldEvent<int> OnAmountElectricBallSkillChange{engine::Event<int>::WithNoOp{}};
  static inline engine::WorldEvent<int> OnCollectKey{engine::Event<int>::WithNoOp{}};
  // A short message for the player (a toast): saves that fail, a buy that cannot place anything.
  static inline engine::WorldEvent<const std::string&> OnNotice;


  // The scene the start-up sequence opens.
  std::string mainSceneName = "Main";
  // Set by a loading scene that asks for the privacy consent: the main scene waits for it.
  bool waitForConsent = false;

  ::UserData& GetUserData() { return *m_PlayerData; }
  void SetUserData(const ::UserData& d);
  bool IsPlayerDataLoaded() const { return m_IsDataLoaded; }
  void SetIsPlayerDataLoaded(bool v);
  int GameIndex() const { return m_PlayerData->gameIndex; }
  void SetGameIndex(int v);
  double PlayerMoney() const { return m_PlayerData->playerMoney; }
  void SetPlayerMoney(double v);
  uint64_t LastSpinTime() const { return m_PlayerData->lastSpinTime; }
  void SetLastSpinTime(uint64_t v) { m_PlayerData->lastSpinTime = v; }
  uint64_t LastRewardWeekTime() const { return m_PlayerData->lastRewardWeekTime; }
  void SetLastRewardWeekTime(uint64_t v) { m_PlayerData->lastRewardWeekTime = v; }
  int LastDay() const { return m_PlayerData->lastDay; }
  void SetLastDay(int v) { m_PlayerData->lastDay = v; }
  int NumMeteoriteSkill() const { return m_PlayerData->numMeteoriteSkill; }
  void SetNumMeteoriteSkill(int v);
  int NumElectricBallSkill() const { return m_PlayerData->numElectricBallSkill; }
  void SetNumElectricBallSkill(int v);
  float TimeScale() const { return m_PlayerData->timeScale; }
  void SetTimeScale(float v) { m_PlayerData->timeScale = v; }
  int WasPurcharInToday() const { return m_PlayerData->wasPurcharInToday; }
  void SetWasPurcharInToday(int v) { m_PlayerData->wasPurcharInToday = v; }
  int NumKey() const { return m_PlayerData->numKey; }
  void SetNumKey(int v);

  void LoadData();
  engine::Routine LoadUserData();
  engine::Routine InitializeGame();
  // Writes the live profile; false when it did not reach the disk. The first failure of a run tells the
  // player; later saves keep trying.
  bool SaveProfile();
  // Coins a claim has promised that are still flying to the counter: every save counts them as paid, and
  // they shrink as the coins land (money rising), so a quit mid-flight pays the claim exactly once.
  void ExpectCoins(double amount);
  // The flight has ended (everything landed): nothing is owed any more.
  void SettleCoins();
  double CoinsInFlight() const { return m_CoinsInFlight; }
  // Adds coins (rounded to whole money) and saves, without raising OnMoneyChange: for a burst cut short
  // while the scene goes away.
  void CreditQuietly(double amount);
  // Logs `text` and raises OnNotice.
  static void Notice(engine::World& world, const std::string& text);

  void AddCoin(double _coin);
  void MatchStarted();
  void ResetData();
  void SavePlayerChess();
  void SaveMonsterChess();

  bool ShowInterAds(const std::string& placement);
  void ShowRewardAds(std::function<void()> successCallBack, std::function<void()> failCallback,
                     const std::string& placement);
  bool IsOAAReady() const;
  void ShowOAA(bool isFirstShow);
  void DelayNextInterAds();

  // True when the current pointer starts on the interface (the world's board service knows).
  static bool IsPointerOverUIElement(engine::World& world);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayInterRoutine();
  std::unique_ptr<::UserData> m_PlayerData = std::make_unique<::UserData>();
  bool m_IsDataLoaded = false;
  bool m_HasData = false;
  double m_CoinsInFlight = 0;
  bool saveNoticeShown_ = false;  // the manager lives for the whole run
  engine::RoutineHandle delayInter_;
};
