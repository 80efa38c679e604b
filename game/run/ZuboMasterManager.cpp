/*
 * Carries the master from the snap to the road's start through to death or the goal.
 * StartFollowing sets both spline followers going; triggers then report checkpoints, obstacles,
 * gates and the goal. The flags isDeath, isSuccessRun, isRunning and isStartRun are shared by the
 * handlers and the routines, which test them again after a wait because the run may have moved on.
 * A pet's index in pets is also its slot in holders. At the goal, the pets become board units or
 * free purchases.
 */
#include "game/run/ZuboMasterManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/BuyUnitBtn.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterAnimation.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/LogUtils.h"
#include "game/feedback/SoundManager.h"
#include "game/run/RunCamera.h"
#include "game/run/RunScreens.h"
#include "game/run/RunUnitBody.h"
#include "game/run/ZuboMasterAnimation.h"
#include "game/run/ZuboballBullet.h"

using engine::GameObject;
using engine::Vec3;

// Changes to the ball count go through here so that listeners hear of each one, including the 0
// set in Start.
void ZuboMasterManager::SetNumZuboball(int v) {
  numZuboball_ = v;
  OnAmountZuboballChange(world()).Raise(v);
}

void ZuboMasterManager::Awake() { Instance.Set(this); }

void ZuboMasterManager::OnDestroy() {
  Instance.Release(this);
}

void ZuboMasterManager::Start() {
  if (splineFollower) splineFollower->followSpeed = GameConfigs::MasterSpeed;
  // The same speed as the master's follower, so the camera neither gains nor falls back.
  if (camFollower) camFollower->followSpeed = GameConfigs::MasterSpeed;
  SetNumZuboball(0);
  engine::Physics::IgnoreLayerCollision(gameObject().world(), kRunLayer, kRunLayer, true);
  if (!zuboMasterAnimation) zuboMasterAnimation = GetComponent<ZuboMasterAnimation>();
  // Collected before soulPars, which takes the particle systems under the master that are not in
  // this list. These play when a pet joins, the others after a death.
  if (vfxLevelUp) particleSystems = vfxLevelUp->GetComponentsInChildren<engine::ParticleSystem>(true);
  soulPars.clear();
  for (auto* p : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    if (std::find(particleSystems.begin(), particleSystems.end(), p) == particleSystems.end()) soulPars.push_back(p);
}

void ZuboMasterManager::OnEnable() {
  subs_ += OnZuboMasterTriggerObstacle(world()).Subscribe([this] { OnTriggerObstacle(); });
  subs_ += MatchManager::OnMatchEnd(world()).Subscribe([this] {
    if (!zuboMasterAnimation) return;
    if (GameManager::Instance(world()) && GameManager::Instance(world())->playerIsWinner) zuboMasterAnimation->Dance();
    else zuboMasterAnimation->Die();
  });
}

void ZuboMasterManager::OnDisable() { subs_.Clear(); }

// One unit behind the pet's holder, or, with no holder for k, 3 + k units behind the master: pet 2
// stands 5 units back.
Vec3 ZuboMasterManager::PetSpot(size_t k) const {
  if (k >= holders.size() || !holders[k]) return transform().Position() - transform().Forward() * (3.0f + k);
  return holders[k]->Position() - holders[k]->Forward();
}

void ZuboMasterManager::FixedUpdate() {
  if (isSuccessRun) return;
  for (size_t k = 0; k < pets.size(); ++k) {
    GameObject* pet = pets[k].Get();
    if (!pet) continue;
    engine::Transform& t = pet->transform();
    // Closes a tenth of the gap per fixed step, so a gap of 5 units shrinks to 4.5. At a steady
    // speed the pet therefore trails its spot by about nine steps of travel.
    t.SetPosition(Vec3::Lerp(t.Position(), PetSpot(k), 0.1f));
    const Vec3 look = k < holders.size() && holders[k] ? holders[k]->Position() : transform().Position();
    // A target nearer than 0.001 units gives no usable direction, so the pet keeps its heading.
    if ((look - t.Position()).SqrLength() > 1e-6f) t.LookAt(look);
  }
}

void ZuboMasterManager::StartFollowing() {
  if (splineFollower) splineFollower->follow = true;
  if (camFollower) camFollower->follow = true;
  if (zuboMasterAnimation) zuboMasterAnimation->Run();
  isRunning = true;
  // SnapToRoad reads this a frame later to know that it must not stop the followers again.
  isStartRun = true;
}

void ZuboMasterManager::PauseMove(bool isPause) {
  if (isPause) {
    // Remembers whether the master was moving, so that resuming after a pause made before the run
    // does not start it.
    resumeFollow_ = splineFollower && splineFollower->follow;
  } else {
    if (!resumeFollow_) return;
    resumeFollow_ = false;
  }
  if (splineFollower) splineFollower->follow = !isPause;
  if (camFollower) camFollower->follow = !isPause;
}

// ---- Checkpoints, death and revive ----

void ZuboMasterManager::SetRevivePos() {
  // Checkpoints are added in the order they are passed; Revive uses the last one.
  if (splineFollower) revivePos.push_back(splineFollower->GetPercent());
}

void ZuboMasterManager::OnTriggerObstacle() {
  // Several contacts can arrive for one fall; only the first gets through, and none after the
  // goal.
  if (isDeath || isSuccessRun) return;
  PauseMove(true);
  isDeath = true;
  LogUtils::Log("Run: the master fell at " + std::to_string(splineFollower ? splineFollower->GetPercent() : 0.0));
  isThrowZuboBall = false;
  // Ends the throwing loop at once instead of at its next wake-up.
  StopRoutine(throwRoutine_);
  Die();
}

void ZuboMasterManager::Die() {
  engine::Transform& t = transform();
  if (swordSlash.Valid())
    gameObject().world().Instantiate(swordSlash, t.Position() + t.Forward(), engine::Quat::Euler(90, 0, -90));
  // Ends a tween still moving the master, which would compete with the knock-back. That lasts 0.85
  // seconds, as long as the first wait in DieSequence.
  engine::DOKill(t);
  engine::DOMove(t, t.Position() - t.Forward() * 7.0f, 0.85f).SetEase(engine::Ease::OutQuad);
  if (zuboMasterAnimation) zuboMasterAnimation->Hurt();
  if (runnerCam)
    if (auto* cam = runnerCam->GetComponent<RunCamera>()) cam->Shake(7.0f, 0.3f);
  if (GameManager::Instance(world()) && GameManager::Instance(world())->GetUserData().vibrateOn)
    GameServices::Of(gameObject().world()).feedback().PlayHaptic(Haptic::MasterDeath);
  SoundManager::Play(world(), GameConfigs::ZUBO_MASTER_HURT, 0.7f);
  StartRoutine(DieSequence());
}

// The dying pose comes 0.85 seconds after the hit, the lose screen at 1.55 and the soul particles
// at 2.45. A revive clears isDeath, so the checks after the first two waits end the sequence.
engine::Routine ZuboMasterManager::DieSequence() {
  co_await engine::Wait::Seconds(0.85f);
  if (!isDeath) co_return;
  if (zuboMasterAnimation) zuboMasterAnimation->Die();
  co_await engine::Wait::Seconds(0.7f);
  if (!isDeath) co_return;
  SoundManager::Play(world(), engine::Random::Of(*this).Value() > 0.5f ? GameConfigs::ZUBO_MASTER_DIE : GameConfigs::ZUBO_MASTER_DIE2,
                     0.7f);
  if (screens) screens->LoseRunnerUiOpen();
  co_await engine::Wait::Seconds(0.9f);
  for (auto* p : soulPars) p->Play();
}

void ZuboMasterManager::Revive() {
  if (!CanRevive()) return;
  ++revives;
  isDeath = false;
  // back() needs at least one checkpoint, so this relies on CanRevive() being false while
  // revivePos is empty.
  RevivePos(revivePos.back());
  if (zuboMasterAnimation) zuboMasterAnimation->Idle();
}

void ZuboMasterManager::RevivePos(double pos) {
  // The knock-back may still be running and would drag the master away from the checkpoint.
  engine::DOKill(transform());
  if (splineFollower) {
    splineFollower->motion.offset = {0, 0};
    // The master stands still after a revive; StartFollowing sets it going again.
    splineFollower->follow = false;
    splineFollower->SetPercent(pos);
  }
  if (camFollower) {
    camFollower->follow = false;
    camFollower->SetPercent(pos);
  }
  for (size_t k = 0; k < pets.size(); ++k) {
    GameObject* pet = pets[k].Get();
    if (!pet) continue;
    // PetSpot reads the current transforms, so this follows the master's move. The pets jump to
    // their spots instead of gliding over from the place of the fall.
    pet->transform().SetPosition(PetSpot(k));
    if (k < holders.size() && holders[k]) pet->transform().LookAt(holders[k]->Position());
  }
}

// ---- Pets ----

void ZuboMasterManager::MonsterToholder(GameObject* trans) {
  if (!trans) return;
  // Appended at the end, so the new pet takes the first slot behind those already there.
  pets.emplace_back(trans);
  if (auto* anim = trans->GetComponentInChildren<CharacterAnimation>()) anim->Run();
  for (auto* p : particleSystems) p->Play();
}

void ZuboMasterManager::DeletePet(GameObject* petTrans) {
  auto it = std::find_if(pets.begin(), pets.end(), [&](const auto& r) { return r.Get() == petTrans; });
  // A unit that is no longer a pet is ignored, so a second hit on it has no effect.
  if (it == pets.end()) return;
  engine::Transform& t = petTrans->transform();
  if (ObjectPoolerManager::Instance(world()))
    ObjectPoolerManager::Instance(world())->GetVFX(ObjectPoolerManager::Instance(world())->PetDie, t.Position() + t.Forward());
  // Later pets move up a slot: with A, B and C, losing A puts B in slot 0, and FixedUpdate glides
  // it forward.
  pets.erase(it);
  soulPets.emplace_back(petTrans);
  if (auto* stats = petTrans->GetComponent<CharacterStats>()) stats->DeathVisual();
  SoundManager::Play(world(), GameConfigs::PET_DIE_KEY, 0.7f);
}

bool ZuboMasterManager::IsContain(const GameObject* trans) const {
  return trans && std::any_of(pets.begin(), pets.end(), [&](const auto& r) { return r.Get() == trans; });
}

// ---- Throwing ----

void ZuboMasterManager::OnEnterZuboGateResign(int amount, GameObject* target) {
  if (!target) return;
  isThrowZuboBall = true;
  currentGate = target;
  // Only one throwing loop runs at a time, even if a second zone is entered before the first is
  // left.
  StopRoutine(throwRoutine_);
  throwRoutine_ = StartRoutine(ThrowZuboBall(amount, target->transform().Position()));
}

void ZuboMasterManager::OnExitZuboGateResign(GameObject* target) {
  // Leaving an earlier zone after entering the next must not stop the throws at the new gate.
  if (!target || currentGate.Get() != target) return;
  isThrowZuboBall = false;
  StopRoutine(throwRoutine_);
}

// Throws the first ball at once and then one per interval. With amount 5 and 3 balls in hand the
// loop makes five rounds, but ThrowBall does nothing in the last two.
engine::Routine ZuboMasterManager::ThrowZuboBall(int amount, Vec3 target) {
  while (isThrowZuboBall && amount > 0) {
    ThrowBall(target);
    --amount;
    co_await engine::Wait::Seconds(kThrowInterval);
  }
}

void ZuboMasterManager::ThrowBall(Vec3 target) {
  if (NumZuboball() <= 0) return;
  SetNumZuboball(NumZuboball() - 1);
  ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world());
  GameObject* ball = pool ? pool->GetObject(pool->BallBullet) : nullptr;
  if (!ball) return;
  ball->transform().SetPosition(transform().Position() + transform().Forward() * 2.0f);
  if (auto* b = ball->GetComponent<ZuboballBullet>()) b->Throw(target);
}

void ZuboMasterManager::PlayHappiness() {
  // An earlier routine would otherwise switch to running in the middle of the new pose.
  StopRoutine(happyRoutine_);
  happyRoutine_ = StartRoutine(Happiness());
}

engine::Routine ZuboMasterManager::Happiness() {
  if (zuboMasterAnimation) zuboMasterAnimation->Happy();
  SoundManager::Play(world(), GameConfigs::THROW_SUCCESS_KEY, 0.7f);
  // As long as the happiness state in ZuboMasterAnimation::Controller.
  co_await engine::Wait::Seconds(0.667f);
  // The run pose returns only if the run is still on; otherwise it would replace the death pose or
  // the goal's Idle.
  if (zuboMasterAnimation && !isDeath && !isSuccessRun && isRunning) zuboMasterAnimation->Run();
}

// ---- Road ----

void ZuboMasterManager::SetSplieComputer(engine::SplineComputer* computer) {
  // SnapToRoad uses splineFollower without a check of its own, so it must be set from here on.
  if (!splineFollower) return;
  splineFollower->SetSpline(computer);
  if (camFollower) camFollower->SetSpline(computer);
  StartRoutine(SnapToRoad());
}

engine::Routine ZuboMasterManager::SnapToRoad() {
  splineFollower->SetPercent(0);
  if (camFollower) camFollower->SetPercent(0);
  // Following is on for a single frame from the start of the road, then off until the run begins.
  // If StartFollowing came in that frame, the master keeps moving.
  splineFollower->follow = true;
  co_await engine::Wait::NextFrame();
  if (!isStartRun) splineFollower->follow = false;
}

// ---- Goal ----

void ZuboMasterManager::OnToGoal() {
  // The goal counts once, and not for a master already dead.
  if (isSuccessRun || isDeath) return;
  MatchManager* mm = MatchManager::Instance(world());
  if (mm && mm->mergeCam) mm->mergeCam->SetActive(true);
  if (mm && mm->effectBottumCam) mm->effectBottumCam->SetActive(true);
  MasterToVisit(mm ? mm->masterVisit : Vec3{0, 0, -18});
  isThrowZuboBall = false;
  StopRoutine(throwRoutine_);
  if (runnerCam) runnerCam->SetActive(false);
  // Counted for the log before MoveMonsterToGrid empties the list.
  const size_t arrived = pets.size();
  MoveMonsterToGrid();
  LogUtils::Log("Run: goal with " + std::to_string(arrived) + " pets, " + std::to_string(soulPets.size()) +
                " lost, " + std::to_string(NumZuboball()) + " balls left");
  if (screens) {
    screens->RunnerUiClose();
    screens->GameStartUiOpen();
  }
  isRunning = false;
  // Set before the event, so its listeners already find the run finished.
  isSuccessRun = true;
  OnSuccessRunner(world()).Raise();
}

void ZuboMasterManager::MasterToVisit(Vec3 point) {
  // The follower stops first, or it would keep placing the master on the road against the tween
  // below.
  PauseMove(true);
  engine::Transform& t = transform();
  engine::DOKill(t);
  engine::DOMove(t, {point.x, t.Position().y, point.z}, 0.2f);
  gameObject().SetLayerRecursively(kVisitLayer);
}

// Gives each pet an empty cell while there are any and turns the rest into free units: 5 pets with
// stats and 2 empty cells make 2 arrivals and 3 free units.
void ZuboMasterManager::MoveMonsterToGrid() {
  MatchManager* mm = MatchManager::Instance(world());
  int warriors = 0, archers = 0;
  std::vector<engine::Ref<GameObject>> arriving;
  for (auto& ref : pets) {
    GameObject* pet = ref.Get();
    if (!pet) continue;
    auto* stats = pet->GetComponent<CharacterStats>();
    if (mm && stats && mm->CheckHaveCellEmpty()) {
      const BoardCell cell = mm->GetEmptyCell();
      if (auto* body = pet->GetComponent<RunUnitBody>()) body->ToBoard();
      else pet->transform().SetLocalScale(Vec3::One());
      stats->SetBoardPosAndMove(cell.x, cell.y);
      mm->SetObjToBoard(pet);
      stats->inGrid = true;
      arriving.push_back(ref);
    } else {
      // A pet without stats has no known kind and counts as a warrior.
      if (stats && stats->combatType == CombatType::Range) ++archers;
      else ++warriors;
      gameObject().world().Destroy(pet);
    }
  }
  pets.clear();
  // The routine takes over the list, as it outlives this call.
  if (!arriving.empty()) StartRoutine(RegisterOnBoard(std::move(arriving)));
  numFreeWarrior += warriors;
  numFreeArcher += archers;
  AddFreeUnits(warriors, archers);
}

// Each arrival saves the board: one a frame, from the frame after the goal's, keeps every frame short.
engine::Routine ZuboMasterManager::RegisterOnBoard(std::vector<engine::Ref<GameObject>> arriving) {
  for (size_t k = 0; k < arriving.size(); ++k) {
    co_await engine::Wait::NextFrame();
    // Read again after the wait, because the unit may have been destroyed in the meantime.
    if (GameObject* pet = arriving[k].Get())
      if (auto* stats = pet->GetComponent<CharacterStats>()) stats->CharToGrid();
  }
}

// The buy buttons keep the free counts in the profile; they show them once they know.
void ZuboMasterManager::AddFreeUnits(int warriors, int archers) {
  if (warriors == 0 && archers == 0) return;
  bool warriorDone = false, archerDone = false;
  for (BuyUnitBtn* b : gameObject().world().FindObjectsOfType<BuyUnitBtn>()) {
    const bool melee = b->GetCombatType() == CombatType::Melee;
    // Only the first button of each kind gets the units, or several buttons would count them more
    // than once.
    if (melee && !warriorDone && warriors > 0) {
      b->SetNumFree(b->NumFree() + warriors);
      warriorDone = true;
    } else if (!melee && !archerDone && archers > 0) {
      b->SetNumFree(b->NumFree() + archers);
      archerDone = true;
    }
  }
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  // With no button for a kind, its count goes straight to the profile. A kind with no new units
  // also lands here and adds 0.
  if (!warriorDone) gm->GetUserData().numFreeWarrior += warriors;
  if (!archerDone) gm->GetUserData().numFreeArcher += archers;
  if (!warriorDone || !archerDone) gm->SaveProfile();
}
