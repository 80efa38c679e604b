#pragma once
// The master of the run: ball count, checkpoints, pets in their follow slots, throwing at gates, death
// and revive, and the goal (pets onto free board cells, the rest as free purchases).
//
// Lifecycle: Awake sets Instance → Start (follow speed, no balls, layer 8 stops colliding with itself)
// → waits until ZuboMasterMovement starts the run → runs → dies (revive puts it back at the last
// checkpoint, waiting again) or reaches the goal (OnSuccessRunner).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/WorldInstance.h"
#include "game/feedback/IMasterRun.h"

namespace engine {
class SplineFollower;
class SplineComputer;
class ParticleSystem;
}  // namespace engine
class ZuboMasterAnimation;
class RunScreens;
class RunCamera;

class ZuboMasterManager : public engine::Component, public IMasterRun {
 public:
  static constexpr int kRunLayer = 8;
  static constexpr int kVisitLayer = 14;
  static constexpr float kThrowInterval = 0.265f;

  static inline engine::WorldInstance<ZuboMasterManager> Instance;
  static inline engine::WorldEvent<int> OnAmountZuboballChange{engine::Event<int>::WithNoOp{}};
  static inline engine::WorldEvent<> OnZuboMasterTriggerObstacle{engine::Event<>::WithNoOp{}};
  static inline engine::WorldEvent<> OnSuccessRunner{engine::Event<>::WithNoOp{}};

  std::vector<double> revivePos;
  bool isThrowZuboBall = false;
  engine::Ref<engine::GameObject> currentGate;
  std::vector<engine::Transform*> holders;
  std::vector<engine::Ref<engine::GameObject>> pets;
  std::vector<engine::Ref<engine::GameObject>> soulPets;
  int numFreeWarrior = 0;
  int numFreeArcher = 0;
  engine::SplineFollower* splineFollower = nullptr;
  engine::SplineFollower* camFollower = nullptr;
  engine::GameObject* vfxLevelUp = nullptr;
  std::vector<engine::ParticleSystem*> particleSystems;
  std::vector<engine::ParticleSystem*> soulPars;
  bool isDeath = false;
  ZuboMasterAnimation* zuboMasterAnimation = nullptr;
  bool isRunning = false;
  bool isStartRun = false;
  bool isSuccessRun = false;
  engine::Template swordSlash;
  engine::GameObject* runnerCam = nullptr;
  // The router's run calls; null leaves the screens as they are.
  RunScreens* screens = nullptr;
  // Revives used this level (the lose screen offers one).
  int revives = 0;

  int NumZuboball() const { return numZuboball_; }
  void SetNumZuboball(int v);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Pausing stops both followers; resuming moves them again only if a pause stopped them while they
  // ran, so a master waiting for its first touch after a revive keeps waiting.
  void PauseMove(bool isPause) override;
  bool IsStartRun() const override { return isStartRun; }
  bool IsRunning() const override { return isRunning; }
  bool IsDeath() const override { return isDeath; }
  // One revive per level, and only after a checkpoint.
  bool CanRevive() const { return isDeath && !revivePos.empty() && revives == 0; }
  void Revive();
  void RevivePos(double pos);
  void SetRevivePos();
  void MonsterToholder(engine::GameObject* trans);
  void DeletePet(engine::GameObject* petTrans);
  bool IsContain(const engine::GameObject* trans) const;
  void OnEnterZuboGateResign(int amount, engine::GameObject* target);
  void OnExitZuboGateResign(engine::GameObject* target);
  engine::Routine ThrowZuboBall(int amount, engine::Vec3 target);
  void ThrowBall(engine::Vec3 target);
  void PlayHappiness();
  void SetSplieComputer(engine::SplineComputer* computer);
  void OnToGoal();
  // Starts following with the camera (ZuboMasterMovement's first touch, or the pilot).
  void StartFollowing();

  // Where pet k stands: one unit behind its slot.
  engine::Vec3 PetSpot(size_t k) const;

 private:
  void OnTriggerObstacle();
  void Die();
  engine::Routine DieSequence();
  engine::Routine Happiness();
  engine::Routine SnapToRoad();
  void MasterToVisit(engine::Vec3 point);
  void MoveMonsterToGrid();
  engine::Routine RegisterOnBoard(std::vector<engine::Ref<engine::GameObject>> arriving);
  void AddFreeUnits(int warriors, int archers);

  int numZuboball_ = 0;
  bool resumeFollow_ = false;
  engine::RoutineHandle throwRoutine_;
  engine::RoutineHandle happyRoutine_;
  engine::Subscriptions subs_;
};
