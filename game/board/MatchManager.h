#pragma once
// The board and the level of one scene: the occupancy grid and its cell operations, the level set-up
// (map, road, saved heroes, authored or generated monsters) and the end-of-battle checks. The rules
// live in plain types: BoardGrid, MonsterGenerator, LevelPlan and BoostStore.
//
// Cell (x, y) is centred at world (4x - 8, ., 4y - 12); rows 0 to 2 are the hero side, 3 to 6 the monsters'.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/WorldInstance.h"
#include "engine/physics/LayerMask.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardGrid.h"
#include "game/board/BoostStore.h"
#include "game/board/MapHolder.h"
#include "game/board/MonsterGenerator.h"
#include "game/combat/BattleBoard.h"
#include "game/combat/CharacterType.h"
#include "game/combat/CombatType.h"

class UserData;
class MapInformation;
class CharacterStats;

class MatchManager : public engine::Component, public BattleBoard {
 public:
  static constexpr int kColumns = BoardGrid::kColumns;
  static constexpr int kRows = BoardGrid::kRows;
  static constexpr int kHeroRows = BoardGrid::kHeroRows;
  static constexpr int kHeroLayer = 8;
  static constexpr int kMonsterLayer = 9;
  // The generator's power table: 100 x 2^k for k = 0 to 17.
  static constexpr int kPowerTableSize = MonsterGenerator::kPowerTableSize;
  static constexpr int PowerTable(int k) { return MonsterGenerator::PowerTable(k); }
  // Preference that keeps the strength of generated monsters stronger than any catalogue kind, per cell.
  static constexpr const char* kBoostKey = "Generated_Monster_Boost";

  static inline engine::WorldInstance<MatchManager> Instance;

  engine::GameObject* cam = nullptr;
  int totalHealthHero = 0;
  int totalDamegeHero = 0;
  engine::GameObject* gridPlan = nullptr;
  int changeMapAfter = 10;
  engine::GameObject* currentMap = nullptr;
  std::string currentMapIcon;
  std::string nextMapIcon;
  engine::GameObject* mergeCam = nullptr;
  engine::GameObject* effectBottumCam = nullptr;
  engine::Vec3 masterVisit;
  static inline engine::WorldEvent<const std::string&, const std::string&> OnSpawnMap;
  double coinPrice = 0;

  // heros[x][y]: the unit on cell (x, y), heroes and monsters alike.
  std::array<std::array<engine::Ref<engine::GameObject>, kRows>, kColumns> heros;

  // Battle totals (kept for the end of the match).
  int damegeToMonster = 0;
  double coinEarned = 0;
  int totalHealthMonster = 0;

  // Which map and road this level uses, and the road object.
  int currentMapIndex = -1;
  int currentRoadIndex = -1;
  engine::GameObject* currentRoad = nullptr;

  // Integer draw in [min, max); the world's Random::Range unless a test sets another.
  std::function<int(int, int)> randomRange;

  // Drag, drop and merge (MatchManagerDrag.cpp).
  engine::Ref<engine::GameObject> chooseHero;
  int curXBoard = 0;
  int curYBoard = 0;
  engine::GameObject* meshCell = nullptr;
  engine::Template mergeParticel;
  engine::LayerMask character = engine::LayerMask::All();
  static engine::Vec3 MeshCellHidden() { return {0, -1, 0}; }

  void Update() override;
  void OnTouchEnd();
  void VibratePlay();
  // The gesture gate: no battle running, not in the tutorial unless at its merge step.
  bool CanDrag() const;
  // The ray from `cam` (or the main camera) through a screen point against `mask`; false on a miss.
  bool TouchRay(engine::Vec2 screen, engine::LayerMask mask, engine::Vec3& hitPoint) const;
  // Lifts the hero standing on the cell under `hitPoint`; false when there is none.
  bool LiftAt(engine::Vec3 hitPoint);
  // Moves the lifted unit with the finger and tracks the hovered hero cell.
  void DragTo(engine::Vec3 hitPoint);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  // Board grid.
  static BoardCell PositionInCell(engine::Vec3 pos);
  static bool IsInGird(int x, int y) { return BoardGrid::Contains(x, y); }
  static bool IsHeroCell(int x, int y) { return BoardGrid::IsHeroCell(x, y); }
  engine::GameObject* GetChess(int x, int y) const { return IsInGird(x, y) ? heros[x][y].Get() : nullptr; }
  engine::GameObject* CreateChar(const std::string& charName, int xBoard, int yBoard, int layer);
  void SetObjToBoard(engine::GameObject* obj);
  void SetPosEmty(int _xBoard, int _yBoard);
  bool CheckHaveCellEmpty() const;
  bool CheckCellEmpty(int num) const;
  BoardCell GetEmptyCell() const;

  // Level set-up.
  void ShowBanner();
  // On level 1 with the first-game flag: the tutorial state; the start screen then opens its overlay.
  // True when it started.
  bool Tutorial(UserData& userData);
  void FisrtStat();
  engine::Routine SpawnMap(UserData& userData);
  MapInformation* SpawnBoxMap(UserData& userData, const MapHolder& mapHolder);
  void SpawnRunroadMap(UserData& userData, const MapHolder& mapHolder, MapInformation* mapInformation);
  void SpawnChess(UserData& userData);
  void FreeDoubledHeroes(UserData& userData, const std::vector<size_t>& doubled);
  void SpawnEnemy(UserData& userData, int totalPlayerpower);
  void SpawnMonster(int playerPower);
  std::vector<int> RandomSpawnMonster(int playerPower);
  void RandomSpawnBossByPlayerPower(int health, int damege);
  void TurnOffGirdPlan();
  static int MapIndexFor(int levelIndex, int mapCount, int changeMapAfter);
  static int RoadIndexFor(int levelIndex, int roadCount);

  // End of the battle.
  bool IsMonsterAllDie() override;
  bool IsHeroAllDie() override;
  std::optional<std::string> NextLevelOf(const std::string& charName) const override;
  engine::Transform* EffectsParent() override { return &transform(); }

 private:
  double setUpMs_ = 0;  // set-up work before the map and road, added to theirs for the log line
  using Boost = MonsterBoost;
  void SpawnGenerated(CombatType combatType, int power, int x, int y);
  void ReportLevelProgress(int levelIndex);
  void SaveBoosts(int levelIndex) const;
  std::vector<Boost> LoadBoosts(int levelIndex) const;
  engine::Routine SaveMonstersWhenRegistered();
  engine::Routine ReleaseSavesAfterSetUp();
  bool monstersToSave_ = false;
  int Draw(int min, int maxExclusive);

  engine::Subscriptions subs_;
  std::vector<Boost> boosts_;
  std::vector<engine::Ref<engine::GameObject>> generated_;
};
