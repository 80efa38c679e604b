#include "app/AutoPlayer.h"

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBot.h"
#include "game/board/BuyUnitBtn.h"
#include "game/board/MatchManager.h"
#include "game/board/MatchShop.h"
#include "game/combat/BattleBoard.h"
#include "game/combat/CharacterStats.h"
#include "game/core/Ads.h"
#include "game/core/GameManager.h"
#include "game/core/DailyClock.h"
#include "game/core/GameServices.h"
#include "game/rewards/RewardDayClock.h"
#include "game/rewards/SpinUIHandler.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/ElectricBallSkill.h"
#include "game/scenes/MeteoriteSkill.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/GameWinUIHandler.h"
#include "game/screens/OpenByKeyChest.h"
#include "game/screens/OpenChestUIHandler.h"

namespace app {

namespace {

// Frames the board waits after the run, so freed heroes have walked onto their cells.
constexpr int kSettleFrames = 60;
// Game seconds after which a battle that has not ended is given up through the pause screen's restart.
constexpr double kStuckAfter = 150.0;
// Seconds an end screen is looked at before a claim.
constexpr double kClaimAfter = 1.0;

// A null component counts as not showing, so callers can pass screens that may be missing.
bool Showing(const engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }

// Taps the named button at its place on the screen when a finger could reach it there.
bool Press(engine::World& world, const std::string& name) {
  if (!engine::ui::UiBot::Press(world, name)) return false;
  engine::Log::Debug("Autoplay: " + name);
  return true;
}

bool Press(engine::GameObject& go) {
  if (!engine::ui::UiBot::Press(go)) return false;
  engine::Log::Debug("Autoplay: " + go.Name());
  return true;
}

// Builds a new vector, so a caller may sort or filter the result without disturbing the board's
// own list. The units themselves are still the board's.
std::vector<CharacterStats*> Living(const std::vector<CharacterStats*>& units) {
  std::vector<CharacterStats*> out;
  for (CharacterStats* s : units)
    if (s && !s->isDeath && s->health > 0) out.push_back(s);
  return out;
}

// A drag of one hero onto a cell, through the board's own gesture steps.
bool Drag(MatchManager& mm, const CharacterStats& s, int x, int y) {
  // A hero already in hand means another gesture is under way, and a second lift must not cut into
  // it.
  if (!mm.CanDrag() || mm.chooseHero.Get()) return false;
  // Turns a cell into the world point to touch: cells are 4 units apart, with cell (0,0) at x -8,
  // z -12. A hero at xBoard 2, yBoard 1 is touched at (0, 1, -8).
  if (!mm.LiftAt({4.0f * s.xBoard - 8.0f, 1.0f, 4.0f * s.yBoard - 12.0f})) return false;
  // OnTouchEnd takes no arguments, so the target cell has to be in the manager before the call.
  // The true returned below says that the gesture was made, not that the hero landed there.
  mm.curXBoard = x;
  mm.curYBoard = y;
  mm.OnTouchEnd();
  return true;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, engine::Application& app, int levels, const std::string& statsPath,
                       uint64_t seed, int pace)
    : world_(world), app_(app), levels_(levels), seed_(seed), pace_(pace) {
  if (!statsPath.empty()) {
    stats_.open(statsPath, std::ios::out | std::ios::trunc);
    if (!stats_) engine::Log::Error("--stats " + statsPath + ": cannot be written");
  }
  sceneLoaded_ = engine::SceneManager::OnSceneLoaded(world_).Subscribe([this](const std::string&) {
    newScene_ = true;
    // A battle given up is a level played and lost.
    if (row_.stuck && !ended_) {
      ended_ = true;
      row_.battleSeconds = kStuckAfter;
    }
  });
  matchEnd_ = BattleBoard::OnMatchEnd(world_).Subscribe([this] {
    GameManager* gm = GameManager::Instance(world_);
    if (!gm || ended_) return;
    ended_ = true;
    row_.won = gm->playerIsWinner;
    row_.battleSeconds = fightAt_ >= 0 ? engine::Time::Of(world_).Elapsed() - fightAt_ : 0;
  });
}

// Members are destroyed in reverse order of declaration, so the two subscriptions, declared last,
// go before the row and flags their handlers write to.
AutoPlayer::~AutoPlayer() = default;

// Counts over the whole ad history, so a level's own figure is the difference from the count taken
// at its start. Banner and mrec lines are left out.
int AutoPlayer::AdsShown() const {
  auto* ads = world_.Find<engine::ads::LocalAdServices>();
  if (!ads) return 0;
  int n = 0;
  // The suffix is 10 characters long, so the size test asks for some text in front of it.
  for (const std::string& line : ads->network.History())
    if (line.size() > 10 && line.ends_with(" displayed") && !line.starts_with("banner") && !line.starts_with("mrec"))
      ++n;
  return n;
}

void AutoPlayer::NewLevel() {
  Report();
  GameManager* gm = GameManager::Instance(world_);
  row_ = Row{};
  row_.level = gm ? gm->GameIndex() : 0;
  row_.coinsBefore = gm ? gm->PlayerMoney() + gm->CoinsInFlight() : 0;
  adsAtStart_ = AdsShown();
  ended_ = fought_ = fightTapped_ = wasDead_ = revived_ = false;
  readyFrames_ = -1;
  fightAt_ = -1;
  levelStart_ = engine::Time::Of(world_).Elapsed();
  arranges_ = 0;
  chestFrames_ = 0;
  declinedKeys_ = false;
  heroMax_ = monsterMax_ = 0;
  pressed_.clear();
  closes_ = spinWaits_ = 0;
  claim_.reset();
  triedDoubled_ = claimDoubled_ = false;
}

bool AutoPlayer::ClaimTookEffect(const Claim& c) const {
  GameManager* gm = GameManager::Instance(world_);
  if (!gm) return false;
  if (c.plain == "DailyClaimBtn" || c.plain == "WeekClaimBtn") return gm->LastRewardWeekTime() != c.dayTime;
  if (c.plain == "SpinClaimBtn") {
    GamePlayUIController* router = GamePlayUIController::Instance(world_);
    auto* spin = router ? dynamic_cast<SpinUIHandler*>(router->spinUIHandler) : nullptr;
    return !c.spinPaid && spin && spin->rewarded;
  }
  return gm->PlayerMoney() + gm->CoinsInFlight() > c.money;  // the preview pays coins
}

// The process's peak and present resident memory after a level, to see what grows across levels.
void AutoPlayer::LogMemory() const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  const long nowMb = resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
  // What malloc hands out and what it keeps free, to tell growth of our data from a heap that does not
  // shrink, and both from what the GL driver maps for itself.
  std::string heap;
#if defined(__GLIBC__)
  const struct mallinfo2 mi = mallinfo2();
  heap = "; heap in use " + std::to_string((mi.uordblks + mi.hblkhd) >> 20) + " MB, kept free " +
         std::to_string(mi.fordblks >> 20) + " MB";
#endif
  engine::Log::Debug("peak RSS after " + std::to_string(played_) + (played_ == 1 ? " level: " : " levels: ") +
                     std::to_string(usage.ru_maxrss / 1024) + " MB (resident now " + std::to_string(nowMb) +
                     " MB; GL meshes " + std::to_string(engine::RenderSystem::LastStats().meshGpuBytes >> 20) +
                     " MB, textures " + std::to_string(engine::RenderSystem::LastStats().textureGpuBytes >> 20) + " MB" +
                     heap + ")");
}

void AutoPlayer::Report() {
  if (!ended_) return;
  ended_ = false;
  GameManager* gm = GameManager::Instance(world_);
  row_.coinsAfter = gm ? gm->PlayerMoney() + gm->CoinsInFlight() : 0;
  row_.adsWatched = AdsShown() - adsAtStart_;
  row_.levelSeconds = engine::Time::Of(world_).Elapsed() - levelStart_;
  ++played_;
  char line[240];
  std::snprintf(line, sizeof line,
                "Level %d %s in %.1f s: reward %.0f%s, coins %.0f -> %.0f, power %d vs %d, pets %d, deaths %d, ads %d",
                row_.level, row_.won ? "won" : row_.stuck ? "stuck" : "lost", row_.battleSeconds, row_.reward, row_.doubled ? " (x2)" : "",
                row_.coinsBefore, row_.coinsAfter, row_.heroPower, row_.monsterPower, row_.petsFreed, row_.runDeaths,
                row_.adsWatched);
  engine::Log::Info(line);
  if (engine::Log::Level() <= engine::LogLevel::Debug) LogMemory();
  if (stats_) {
    nlohmann::json j = {{"seed", seed_},
                        {"played", played_},
                        {"level", row_.level},
                        {"result", row_.won ? "won" : row_.stuck ? "stuck" : "lost"},
                        {"battle_seconds", row_.battleSeconds},
                        {"reward", row_.reward},
                        {"doubled", row_.doubled},
                        {"coins_before", row_.coinsBefore},
                        {"coins_after", row_.coinsAfter},
                        {"hero_power", row_.heroPower},
                        {"monster_power", row_.monsterPower},
                        {"heroes", row_.heroes},
                        {"monsters", row_.monsters},
                        {"pets_freed", row_.petsFreed},
                        {"run_deaths", row_.runDeaths},
                        {"ads_watched", row_.adsWatched},
                        {"warrior_price", row_.warriorPrice},
                        {"archer_price", row_.archerPrice},
                        {"bought", row_.bought},
                        {"merged", row_.merged},
                        {"skills", row_.skills},
                        {"activities", row_.activities},
                        {"level_seconds", row_.levelSeconds}};
    stats_ << j.dump() << "\n";
    stats_.flush();
  }
  if (levels_ > 0 && played_ >= levels_ && !quitting_) {
    quitting_ = true;
    app_.RequestQuit();
  }
}

void AutoPlayer::Finish() { Report(); }

void AutoPlayer::Tick() {
  if (newScene_) {
    newScene_ = false;
    NewLevel();
  }
  if (quitting_ || !GameManager::Instance(world_) || !MatchManager::Instance(world_)) return;
  // The battle's clock starts with the battle, whoever pressed fight (on level 1 the tutorial's steps do).
  if (fightAt_ < 0 && GameManager::Instance(world_)->isStarted) {
    fought_ = true;
    fightAt_ = engine::Time::Of(world_).Elapsed();
  }
  // A tap goes down and up over two frames; the bot looks again once it has landed.
  if (engine::Input::Of(world_).ScriptPending()) return;
  if (fightTapped_) {
    fightTapped_ = false;
    GamePlayUIController* router = GamePlayUIController::Instance(world_);
    fought_ = router && router->gameStartUIHandler && router->gameStartUIHandler->Fought();
    if (fought_) fightAt_ = engine::Time::Of(world_).Elapsed();
  }
  if (WatchAd()) return;
  // A popup over the game (the rating) is closed as a player would, with its X.
  if (Press(world_, "PopupClose")) {
    wait_ = pace_;
    return;
  }
  Run();
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (ended_) {
    EndScreens();
    return;
  }
  if (fightAt_ >= 0) {
    Battle();
    return;
  }
  if (Board()) wait_ = pace_;
}

// A full-screen ad the player closes (in a window) is watched to its end, then closed with its button.
bool AutoPlayer::WatchAd() {
  auto* ads = world_.Find<engine::ads::LocalAdServices>();
  if (!ads || !ads->network.FullScreenUp()) return false;
  const auto p = ads->network.FullScreenProgress();
  if (p.closable && p.secondsLeft <= 0) Press(world_, "CloseAd");
  return true;
}

void AutoPlayer::Run() {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world_);
  if (!master || master->isSuccessRun) return;
  row_.petsFreed = std::max(row_.petsFreed, static_cast<int>(master->pets.size() + master->soulPets.size()));
  if (master->isDeath && !wasDead_) ++row_.runDeaths;
  wasDead_ = master->isDeath;
  if (!master->isDeath || wait_ > 0) return;
  // One revive per level when an ad is there; else the run starts over.
  if (!revived_ && GameServices::Of(world_).ads().RewardedReady() && Press(world_, "ReviveBtn")) {
    revived_ = true;
    wait_ = pace_;
  } else if (Press(world_, "TryAgainBtn")) {
    wait_ = pace_;
  }
}

bool AutoPlayer::Board() {
  MatchManager& mm = *MatchManager::Instance(world_);
  ZuboMasterManager* master = ZuboMasterManager::Instance(world_);
  if (master && !master->isSuccessRun) return false;
  if (master && ++readyFrames_ < kSettleFrames) return false;
  if (mm.herosInMatch.empty() || mm.monstersInMatch.empty()) return false;
  GamePlayUIController* router = GamePlayUIController::Instance(world_);
  GameStartUIHandler* start = router ? router->gameStartUIHandler : nullptr;
  if (!start || !start->IsOpen()) return false;
  // The first level's tutorial is played by its own steps.
  if (GameManager::gameStates == GameStates::Tutorial) return false;
  if (!GameManager::Instance(world_)->GetUserData().isAgree) return false;
  if (Activities() || Merge() || Buy() || Arrange()) return true;
  if (auto* w = start->buyMeleeBtn ? start->buyMeleeBtn->GetComponentInChildren<BuyUnitBtn>() : nullptr) row_.warriorPrice = w->price;
  if (auto* a = start->buyRangeBtn ? start->buyRangeBtn->GetComponentInChildren<BuyUnitBtn>() : nullptr) row_.archerPrice = a->price;
  Measure();
  fightTapped_ = Press(world_, "FightBtn");
  return true;
}

// Reward panels on screen are claimed (doubled when an ad is ready) and closed; the daily, weekly and spin
// activities are opened when they are due, each once a level.
bool AutoPlayer::Activities() {
  const bool filled = GameServices::Of(world_).ads().RewardedReady();
  auto once = [this](const std::string& name) {
    if (pressed_.count(name) || !Press(world_, name)) return false;
    pressed_.insert(name);
    return true;
  };
  // A claim counts once the game shows it paid; a refused doubled one falls back to the plain one.
  if (claim_) {
    if (ClaimTookEffect(*claim_)) {
      ++row_.activities;
      pressed_.insert(claim_->plain);
      claim_.reset();
    } else if (++claim_->checks >= 3) {
      if (!claim_->doubled) pressed_.insert(claim_->plain);
      claim_.reset();
    } else {
      return true;
    }
  }
  auto claim = [&](const std::string& plain, const std::string& doubled) {
    if (pressed_.count(plain)) return false;
    GameManager* gm = GameManager::Instance(world_);
    GamePlayUIController* router = GamePlayUIController::Instance(world_);
    auto* spin = router ? dynamic_cast<SpinUIHandler*>(router->spinUIHandler) : nullptr;
    Claim c{plain, false, gm->LastRewardWeekTime(), gm->PlayerMoney() + gm->CoinsInFlight(), spin && spin->rewarded, 0};
    if (filled && !doubled.empty() && once(doubled)) {
      c.doubled = true;
    } else if (!Press(world_, plain)) {
      return false;
    }
    claim_ = c;
    return true;
  };
  // The daily claim takes the chosen card; with none chosen it is refused and stays due.
  if (!pressed_.count("DailyClaimBtn") && once("DailyCard0")) return true;
  if (claim("DailyClaimBtn", "") || claim("WeekClaimBtn", "WeekClaimX2Btn") || claim("SpinClaimBtn", "SpinClaimX2Btn") ||
      claim("PreviewClaimBtn", ""))
    return true;
  if (once("SpinWheelBtn")) {
    wait_ = 60;
    return true;
  }
  // The wheel turns before its claim shows.
  if (pressed_.count("SpinWheelBtn") && !pressed_.count("SpinClaimBtn") && spinWaits_ < 40) {
    ++spinWaits_;
    wait_ = 30;
    return true;
  }
  if (closes_ < 20)
    for (const char* name : {"DailyCloseBtn", "WeekCloseBtn", "SpinCloseBtn", "PreviewExitBtn", "BonusCloseBtn",
                             "DictionaryCloseBtn"})
      if (Press(world_, name)) {
        ++closes_;
        wait_ = 30;  // a panel may refuse to close while it is busy (the wheel turning)
        return true;
      }
  GameManager* gm = GameManager::Instance(world_);
  const bool dayDue = RewardDayClock::CanClaim(world_);
  const bool spinDue = DailyClock::SecondsLeft(DailyClock::NowTicks(world_), gm->LastSpinTime()) <= 0;
  return (dayDue && once("DailyRewardBtn")) || (spinDue && once("SpinBtn")) || (dayDue && once("RewardWeekBtn"));
}

bool AutoPlayer::Merge() {
  MatchManager& mm = *MatchManager::Instance(world_);
  std::vector<CharacterStats*> heroes = Living(mm.herosInMatch);
  // The lowest pair first; the one nearer its own row (front for warriors, back for archers) stays.
  std::sort(heroes.begin(), heroes.end(), [](CharacterStats* a, CharacterStats* b) {
    if (a->power != b->power) return a->power < b->power;
    if (a->charName != b->charName) return a->charName < b->charName;
    return a->yBoard * 5 + a->xBoard < b->yBoard * 5 + b->xBoard;
  });
  for (size_t i = 0; i + 1 < heroes.size(); ++i) {
    CharacterStats* a = heroes[i];
    CharacterStats* b = heroes[i + 1];
    if (a->charName != b->charName || !a->inGrid || !b->inGrid || !mm.NextLevelOf(a->charName)) continue;
    const bool keepFront = a->combatType == CombatType::Melee;
    CharacterStats* stay = (a->yBoard > b->yBoard) == keepFront ? a : b;
    CharacterStats* move = stay == a ? b : a;
    if (Drag(mm, *move, stay->xBoard, stay->yBoard)) {
      ++row_.merged;
      return true;
    }
  }
  return false;
}

bool AutoPlayer::Buy() {
  MatchManager& mm = *MatchManager::Instance(world_);
  GameStartUIHandler* start = GamePlayUIController::Instance(world_)->gameStartUIHandler;
  auto* warrior = start->buyMeleeBtn ? start->buyMeleeBtn->GetComponentInChildren<BuyUnitBtn>() : nullptr;
  auto* archer = start->buyRangeBtn ? start->buyRangeBtn->GetComponentInChildren<BuyUnitBtn>() : nullptr;
  int melee = 0, range = 0;
  for (CharacterStats* s : Living(mm.herosInMatch)) (s->combatType == CombatType::Melee ? melee : range)++;
  const double money = GameManager::Instance(world_)->PlayerMoney();
  auto can = [&](BuyUnitBtn* b, CombatType type) {
    return b && (b->NumFree() > 0 || money >= b->price) && MatchShop::WhyNothingPlaces(mm, type).empty();
  };
  // A front of warriors first, then as many archers as warriors.
  const bool archersFirst = range < melee;
  const char* order[2] = {archersFirst ? "BuyArcherBtn" : "BuyWarriorBtn", archersFirst ? "BuyWarriorBtn" : "BuyArcherBtn"};
  for (const char* name : order) {
    const bool isArcher = std::string(name) == "BuyArcherBtn";
    if (!can(isArcher ? archer : warrior, isArcher ? CombatType::Range : CombatType::Melee)) continue;
    if (Press(world_, name)) {
      ++row_.bought;
      return true;
    }
  }
  return false;
}

bool AutoPlayer::Arrange() {
  if (arranges_ >= 30) return false;  // a board that keeps changing under the bot
  MatchManager& mm = *MatchManager::Instance(world_);
  std::vector<CharacterStats*> heroes = Living(mm.herosInMatch);
  auto act = [&](CharacterStats& s, int x, int y) {
    if (!Drag(mm, s, x, y)) return false;
    ++arranges_;
    return true;
  };
  for (CharacterStats* r : heroes) {
    if (r->combatType != CombatType::Range || !r->inGrid) continue;
    // An archer ahead of a warrior changes places with it.
    for (CharacterStats* m : heroes)
      if (m->combatType == CombatType::Melee && m->inGrid && m->yBoard < r->yBoard) return act(*r, m->xBoard, m->yBoard);
    // An archer in front with room behind steps back.
    for (int y = 0; y < r->yBoard; ++y)
      for (int x = 0; x < MatchManager::kColumns; ++x)
        if (!mm.GetChess(x, y)) return act(*r, x, y);
  }
  for (CharacterStats* m : heroes) {
    if (m->combatType != CombatType::Melee || !m->inGrid) continue;
    for (int y = MatchManager::kHeroRows - 1; y > m->yBoard; --y)
      for (int x = 0; x < MatchManager::kColumns; ++x)
        if (!mm.GetChess(x, y)) return act(*m, x, y);
  }
  return false;
}

// The two sides as the battle starts.
void AutoPlayer::Measure() {
  MatchManager& mm = *MatchManager::Instance(world_);
  row_.heroPower = row_.monsterPower = 0;
  heroMax_ = monsterMax_ = 0;
  for (CharacterStats* s : Living(mm.herosInMatch)) {
    row_.heroPower += s->power;
    heroMax_ += s->maxHealth > 0 ? s->maxHealth : s->health;
  }
  for (CharacterStats* s : Living(mm.monstersInMatch)) {
    row_.monsterPower += s->power;
    monsterMax_ += s->maxHealth > 0 ? s->maxHealth : s->health;
  }
  row_.heroes = static_cast<int>(Living(mm.herosInMatch).size());
  row_.monsters = static_cast<int>(Living(mm.monstersInMatch).size());
}

void AutoPlayer::Battle() {
  MatchManager& mm = *MatchManager::Instance(world_);
  if (engine::Time::Of(world_).Elapsed() - fightAt_ > kStuckAfter) {
    if (!row_.stuck) {
      row_.stuck = true;
      std::string units;
      for (auto* list : {&mm.herosInMatch, &mm.monstersInMatch})
        for (CharacterStats* s : Living(*list))
          units += " " + s->charName + "@" + std::to_string(s->xBoard) + "," + std::to_string(s->yBoard) + " hp " +
                   std::to_string(s->health);
      engine::Log::Warning("Autoplay: the battle of level " + std::to_string(row_.level) + " has not ended after " +
                           std::to_string(static_cast<int>(kStuckAfter)) + " s; restarting it. Still standing:" + units);
    }
    if (!Press(world_, "RestartBtn")) Press(world_, "PauseBtn");
    wait_ = pace_;
    return;
  }
  if (heroMax_ <= 0) Measure();  // the tutorial's fight
  if (heroMax_ <= 0 || monsterMax_ <= 0) return;
  double heroes = 0, monsters = 0;
  for (CharacterStats* s : Living(mm.herosInMatch)) heroes += s->health;
  for (CharacterStats* s : Living(mm.monstersInMatch)) monsters += s->health;
  // The battle has turned when the heroes keep less of their health than the monsters do.
  if (heroes / heroMax_ >= monsters / monsterMax_) return;
  auto* meteor = world_.FindObjectOfType<MeteoriteSkill>();
  auto* heal = world_.FindObjectOfType<ElectricBallSkill>();
  const bool useMeteor = meteor && meteor->Amount() > 0 && !meteor->inCoolDown;
  const bool useHeal = heal && heal->Amount() > 0 && !heal->inCoolDown;
  if ((useMeteor && Press(world_, "MeteoriteSkill")) || (useHeal && Press(world_, "ElectricBallSkill"))) {
    ++row_.skills;
    wait_ = pace_ * 3;
  }
}

void AutoPlayer::EndScreens() {
  GamePlayUIController* router = GamePlayUIController::Instance(world_);
  auto* end = router ? dynamic_cast<EndGameUIHandler*>(router->endGameUIHandler) : nullptr;
  if (!end) return;
  const double now = engine::Time::Of(world_).Elapsed();
  struct Screen {
    ResultScreen* screen;
    const char* plain;
    const char* doubled;
  };
  for (Screen s : {Screen{end->gameWinUIHandler, "WinClaimBtn", "WinClaimX2Btn"},
                   Screen{end->gameLoseUIHandler, "LoseClaimBtn", "LoseClaimX2Btn"}}) {
    if (!Showing(s.screen) || s.screen->OpenedAt() < 0) continue;
    // The reward is the one the screen paid, known once it has.
    if (s.screen->wasRewarded) {
      if (row_.reward <= 0) {
        row_.doubled = claimDoubled_;
        row_.reward = s.screen->reward * (claimDoubled_ ? 2 : 1);
      }
      continue;
    }
    if (s.screen->Reloading() || now - s.screen->OpenedAt() < kClaimAfter) continue;
    const bool filled = GameServices::Of(world_).ads().RewardedReady();
    if (!triedDoubled_ && filled && Press(world_, s.doubled)) {
      triedDoubled_ = claimDoubled_ = true;
    } else if (Press(world_, s.plain)) {
      claimDoubled_ = false;
    }
    wait_ = pace_;
    return;
  }
  auto* chest = dynamic_cast<OpenChestUIHandler*>(router->openChestUIHandler);
  if (!Showing(chest) || chest->wasClaim) {
    chestFrames_ = 0;
    return;
  }
  if (++chestFrames_ < 60) return;
  for (OpenByKeyChest* c : chest->chests)
    if (!c->IsOpen() && chest->NumKey() > 0) {
      if (auto* hit = c->gameObject().GetComponentInChildren<engine::ui::Button>()) Press(hit->gameObject());
      wait_ = pace_;
      return;
    }
  if (Press(world_, "ChestClaimBtn")) {
    row_.reward += chest->currentReward;
    wait_ = pace_;
  } else if (!declinedKeys_ && Press(world_, "ChestNoThanksBtn")) {
    declinedKeys_ = true;  // no keys for an ad: the claim comes up where this button was
    wait_ = pace_;
  }
}

}  // namespace app
