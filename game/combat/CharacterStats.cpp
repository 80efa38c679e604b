/*
 * Keeps a unit's health, side and board cell, and carries it from spawn to death. The spawner
 * fills the stats first; Start then fixes the maximum health and, for a unit in the grid,
 * registers it with the board, which for a hero also saves the layout and announces the spawn. In
 * battle TakeDamege pays coins for hits on monsters, lowers health and ends in Death, which tells
 * listeners and has the board check for the end of the match. Growth, bar and board moves run as
 * routines over several frames.
 */
#include "game/combat/CharacterStats.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/combat/BattleBoard.h"
#include "game/combat/BillBoard.h"
#include "game/combat/CharacterVisual.h"
#include "game/combat/HealthBar.h"
#include "game/combat/ModelInfor.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/ArrayUtility.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"

namespace Wait = engine::Wait;

namespace {
// Without a GameManager the match counts as still running.
bool MatchHasEnded(engine::World& world) { return GameManager::Instance(world) && GameManager::Instance(world)->matchEnd; }
}  // namespace

void CharacterStats::SetUpStats(int setHealth, int setDamege, const std::string& setName,
                                CharacterType setCharacterType, CombatType setCombatType, int setPower,
                                EnemyType setEnemyType) {
  charName = setName;
  // Melee units get 90 % of the given health, rounded down: 55 becomes 49. Call this before Start,
  // which copies health into maxHealth.
  const float factor = setCombatType == CombatType::Melee ? 0.9f : 1.0f;
  health = static_cast<int>(static_cast<float>(setHealth) * factor);
  damege = setDamege;
  characterType = setCharacterType;
  combatType = setCombatType;
  enemyType = setEnemyType;
  power = setPower;
  if (characterType == CharacterType::Hero) {
    if (healthBar) healthBar->SetColor(false);
  } else {
    if (healthBar) healthBar->SetColor(true);
    transform().SetEulerAngles({0, 180, 0});
  }
}

void CharacterStats::SetBossPower(int hp, int atk) {
  // Replaces both values as given, without the melee factor, so it has to come after SetUpStats
  // and before Start.
  health = hp;
  damege = atk;
}

void CharacterStats::SetModel(engine::GameObject* model) {
  if (model && modelParent) {
    model->transform().SetParent(modelParent, false);
    model->transform().SetLocalPosition(engine::Vec3::Zero());
    model->transform().SetLocalEulerAngles({1, 1, 1});
    // The bar follows the model's own head point when it has one, otherwise the holder keeps its
    // place.
    if (auto* info = model->GetComponent<ModelInfor>(); info && billBoard && info->healthBarPoint)
      billBoard->headPoint = info->healthBarPoint;
  }
  GrowModel(3.0f);
}

// Bosses stand at scale 4 at once; other units grow from 0.1 to their board or road size.
void CharacterStats::GrowModel(float bossBarHeight) {
  if (!modelParent) return;
  // Stops a growth still running, or two routines would write the scale in the same frame.
  StopRoutine(scale_);
  // Reads enemyType and inGrid, so both must be set before the model is attached.
  if (enemyType == EnemyType::Boss) {
    modelParent->SetLocalScale(engine::Vec3::One() * 4.0f);
    StopRoutine(bar_);
    bar_ = StartRoutine(RaiseBar(bossBarHeight, 0.5f));
    if (billBoard) billBoard->SetSizeHealthBar(3.0f);
  } else {
    // On the board this runs from 0.1 to 1.8 in 0.2 s; halfway, at 0.1 s, the scale is 0.95.
    scale_ = StartRoutine(ScaleModel(0.1f, inGrid ? 1.8f : 1.0f, 0.2f, 2.5f));
  }
}

engine::Routine CharacterStats::ScaleModel(float from, float to, float seconds, float barSize) {
  modelParent->SetLocalScale(engine::Vec3::One() * from);
  for (float t = 0; t < seconds;) {
    co_await Wait::NextFrame();
    t += engine::Time::Of(*this).DeltaTime();
    // The clamp makes the last step land exactly on `to`, however long the frame was.
    modelParent->SetLocalScale(engine::Vec3::One() * (from + (to - from) * std::min(t / seconds, 1.0f)));
  }
  // Comes last because SetSizeHealthBar divides by the model's scale at that moment; a size set
  // during growth would be wrong once it ends.
  if (billBoard) billBoard->SetSizeHealthBar(barSize);
}

engine::Routine CharacterStats::RaiseBar(float height, float seconds) {
  if (!billBoard) co_return;
  engine::Transform& bar = billBoard->transform();
  const float from = bar.LocalPosition().y;
  for (float t = 0; t < seconds;) {
    co_await Wait::NextFrame();
    t += engine::Time::Of(*this).DeltaTime();
    // Read again each frame so that only the height is changed and other moves of the bar are
    // kept.
    engine::Vec3 p = bar.LocalPosition();
    p.y = from + (height - from) * std::min(t / seconds, 1.0f);
    bar.SetLocalPosition(p);
  }
}

void CharacterStats::SetBoardPos(int xPos, int yPos) {
  xBoard = xPos;
  yBoard = yPos;
  transform().SetPosition(CellPosition(xPos, yPos));
}

void CharacterStats::SetBoardPosAndMove(int xPos, int yPos) {
  // The cell changes at once while the object needs half a second to get there, so code that reads
  // xBoard and yBoard already sees the new place.
  xBoard = xPos;
  yBoard = yPos;
  // A move cut short here never reaches its OnBoardMoveEnd; only the one that runs to its end
  // raises it.
  StopRoutine(move_);
  move_ = StartRoutine(MoveTo(CellPosition(xPos, yPos, 2.0f), 0.5f));
}

engine::Routine CharacterStats::MoveTo(engine::Vec3 target, float seconds) {
  const engine::Vec3 from = transform().Position();
  transform().LookAt(target);
  for (float t = 0; t < seconds;) {
    co_await Wait::NextFrame();
    t += engine::Time::Of(*this).DeltaTime();
    transform().SetPosition(engine::Vec3::Lerp(from, target, std::min(t / seconds, 1.0f)));
  }
  // Undoes the turn towards the path made by LookAt above.
  transform().SetLocalRotation(engine::Quat{});
  OnBoardMoveEnd.Raise();
}

void CharacterStats::OnEnable() {
  subs_ += EvenManager::OnGameStarted(world()).Subscribe([this] { TurnOnHealthBar(); });
  // A hero's arrival can give any other hero a partner, so each enabled unit checks again.
  subs_ += EvenManager::OnHeroSpawn(world()).Subscribe([this](double) { CheckCanMerge(false); });
}

void CharacterStats::OnDisable() { subs_.Clear(); }

void CharacterStats::Start() {
  // Taken from health as it stands now; later healing is capped at this value.
  maxHealth = health;
  characterVisual = GetComponent<CharacterVisual>();
  if (healthBar) healthBar->SetMaxHealth(health);
  CharToGrid();
}

void CharacterStats::OnDestroy() {
  // The board's lists hold plain pointers, so the unit has to leave them before it is gone.
  if (BattleBoard::Current(world())) BattleBoard::Current(world())->Unregister(*this);
}

void CharacterStats::CharToGrid() {
  // Units off the board are neither registered nor saved.
  if (!inGrid) return;
  GrowModel(4.0f);
  BattleBoard* board = BattleBoard::Current(world());
  if (!board) return;
  // Registering comes before the save and the spawn event, since the merge check looks for
  // partners in the board's list.
  board->Register(*this);
  if (characterType == CharacterType::Hero) {
    if (GameManager::Instance(world())) GameManager::Instance(world())->SavePlayerChess();
    StartRoutine(OnHeroSpawn());
  }
}

engine::Routine CharacterStats::OnHeroSpawn() {
  // Waits until units that start in the same frame have registered too, so the save and the merge
  // check can see them.
  co_await Wait::EndOfFrame();
  GameManager* gm = GameManager::Instance(world());
  if (gm) gm->SavePlayerChess();
  EvenManager::OnHeroSpawn(world()).Raise(0.0);
  if (gm) {
    auto& bought = gm->GetUserData().purchasedHero;
    // A new name is recorded only while somebody listens; with no listener it stays unrecorded and
    // is announced at a later spawn.
    if (!ArrayUtility::IsContain(bought, charName) && EvenManager::OnPurchasedNewHero(world()).HasListeners()) {
      // The list is optional and may not exist yet in the profile.
      if (!bought) bought.emplace();
      bought->push_back(charName);
      gm->SaveProfile();
      EvenManager::OnPurchasedNewHero(world()).Raise(charName);
    }
  }
  // The tutorial's merge step ends when "Hero_M_Lv2" reaches the board.
  if (GameManager::gameStates == GameStates::Tutorial && charName == GameConfigs::HERO_MLV2_NAME)
    GameServices::Of(gameObject().world()).tutorial().HeroPlaced();
}

void CharacterStats::CheckCanMerge(bool) {
  if (!inGrid || characterType != CharacterType::Hero) return;
  BattleBoard* board = BattleBoard::Current(world());
  bool canMerge = false;
  if (board) {
    for (CharacterStats* other : board->herosInMatch)
      if (other != this && other->charName == charName) {
        canMerge = true;
        break;
      }
    // A partner alone is not enough: two equal units of the highest level have no next kind and
    // get no light.
    canMerge = canMerge && board->NextLevelOf(charName).has_value();
  }
  ShowZoneLight(canMerge);
}

void CharacterStats::ShowZoneLight(bool isShow) {
  if (zoneLight) zoneLight->SetActive(isShow);
}

void CharacterStats::TurnOnHealthBar() {
  if (healthBar) healthBar->TurnOn(true);
  // Merge hints end when the battle starts.
  ShowZoneLight(false);
}

engine::Subscription CharacterStats::AddTakeDamegeListener(std::function<void(int)> listener) {
  return OnTakeDamege.Subscribe(std::move(listener));
}

void CharacterStats::TakeDamege(int _damege) {
  if (MatchHasEnded(world()) || isDeath) return;
  // Never more than the health left: a blow of 50 on a unit with 30 deals 30, so coins and events
  // count 30 and health stops at 0.
  const int dealt = std::min(_damege, health);
  if (characterType == CharacterType::Monster) {
    ShowCoinEarned(dealt);
    EvenManager::OnEarnCoinByHitMonster(world()).Raise(static_cast<double>(dealt));
    EvenManager::OnTakeDamegeMonster(world()).Raise(dealt);
  } else {
    VabratePlay();
  }
  // Raised before the subtraction, so a listener that reads `health` still finds the old value.
  OnTakeDamege.Raise(dealt);
  health -= dealt;
  if (healthBar) healthBar->SetHealth(health);
  if (engine::Random::Of(*this).Looks().Range(0, 5) == 0)
    PlaySound(characterType == CharacterType::Hero ? GameConfigs::HURT_KEY : GameConfigs::MONSTER_HURT_KEY, 0.4f);
  if (health <= 0) {
    // Set before Death so that its listeners and the board's check already count this unit as
    // dead, and a further hit returns at the top.
    isDeath = true;
    Death();
  }
}

void CharacterStats::ShowCoinEarned(int amount) {
  // The coins are credited even when no pool or no free text object can show them.
  if (GameManager::Instance(world())) GameManager::Instance(world())->AddCoin(amount);
  ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world());
  if (!pool) return;
  if (engine::GameObject* text = pool->GetObject(pool->AddMoneyTxt)) {
    text->transform().SetPosition(transform().Position() + engine::Vec3{0, 4, 0});
    GameServices::Of(text->world()).looks().ShowMoneyText(*text, amount);
  }
}

void CharacterStats::VabratePlay() {
  GameManager* gm = GameManager::Instance(world());
  // The flag lets through one pulse per 0.1 s, so hits in quick succession do not stack up
  // haptics.
  if (!gm || !gm->GetUserData().vibrateOn || vabrating) return;
  GameServices::Of(gameObject().world()).feedback().PlayHaptic(Haptic::Hit);
  StartRoutine(Vabrate());
}

engine::Routine CharacterStats::Vabrate() {
  vabrating = true;
  co_await Wait::Seconds(0.1f);
  vabrating = false;
}

void CharacterStats::Death() {
  DeathVisual();
  // Comes before the board's check, so the unit's own parts have reacted to the death by the time
  // the match may end.
  OnDeath.Raise();
  BattleBoard* board = BattleBoard::Current(world());
  if (characterType == CharacterType::Monster) {
    // The result is dropped: the call is made for the end-of-match check behind it.
    if (board) board->IsMonsterAllDie();
    PlaySound(GameConfigs::MONSTERDEATH_KEY, 0.9f);
  } else {
    if (board) board->IsHeroAllDie();
    PlaySound(GameConfigs::HERO_DEATH_KEY, 0.6f);
  }
  if (healthBar) healthBar->TurnOn(false);
}

void CharacterStats::DeathVisual() {
  // Looked up here as well, because the unit can die before Start has filled the field.
  if (!characterVisual) characterVisual = GetComponent<CharacterVisual>();
  if (characterVisual) characterVisual->SetDeathState(true);
}

void CharacterStats::AliveVisual() {
  if (!characterVisual) characterVisual = GetComponent<CharacterVisual>();
  if (characterVisual) characterVisual->SetDeathState(false);
}

void CharacterStats::Healing(int heal) {
  if (MatchHasEnded(world()) || isDeath) return;
  // Capped at the maximum: 90 of 100 healed by 30 gives 100. The effect below plays even at full
  // health.
  health = std::min(health + heal, maxHealth);
  if (healthBar) healthBar->SetHealth(health);
  if (ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world())) pool->GetVFX(pool->HealVfx, transform().Position());
}

// The layout is saved after the deferred destruction, once the unit has left the match lists.
void CharacterStats::DestroyMe() {
  // Fetched before the destruction; the callback captures the world and not `this`, which is gone
  // when it runs.
  engine::World& world = gameObject().world();
  world.Destroy(&gameObject());
  world.AtEndOfFrame([&world] {
    if (GameManager::Instance(world)) GameManager::Instance(world)->SavePlayerChess();
  });
}

// One axis is enough because modelParent is scaled evenly here.
float CharacterStats::GetSize() const { return modelParent ? modelParent->LocalScale().x : 1.0f; }

void CharacterStats::PlaySound(std::string_view key, float volume) const {
  GameServices::Of(gameObject().world()).feedback().PlaySound(key, volume);
}
