#pragma once
// The real main scene, headless: a world with input, interface, tweens, animators and physics, a game
// manager on a profile in a temporary folder, and helpers to touch board cells.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBot.h"
#include "game/core/ArrayUtility.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SceneArt.h"
#include "game/core/GameServices.h"
#include "tests/game/scene/SceneWorld.h"

namespace scenetest {

using Layout = std::map<std::pair<int, int>, std::string>;

class MainSceneHarness : public SceneWorld {
 public:
  // What the player would hear and feel: sound keys and merge haptics.
  class HarnessFeedback : public Feedback {
   public:
    explicit HarnessFeedback(MainSceneHarness& h) : h_(h) {}
    void PlaySound(std::string_view key, float) override { h_.sounds.emplace_back(key); }
    void PlayHaptic(Haptic kind) override {
      h_.haptics += kind == Haptic::Merge;
      h_.felt.push_back(kind);
    }

   private:
    MainSceneHarness& h_;
  };

  MainSceneHarness() : SceneWorld("mr_scene", 7) { GameManager::gameStates = GameStates::Simple; }
  ~MainSceneHarness() { world.reset(); }  // before the sounds and haptics it records into

  // Saves a profile at `level` with these heroes, of a returning player (consent given, past the tutorial).
  void WriteProfile(int level, const std::vector<std::tuple<std::string, int, int>>& heroes) {
    UserData d = GameUtility::LoadPlayerData();
    d.gameIndex = level;
    d.isAgree = true;
    d.firstInGame = false;
    d.chessNames.emplace();
    d.chess_XBoard.emplace();
    d.chess_YBoard.emplace();
    for (const auto& [name, x, y] : heroes) {
      // Heroes on a saved board have stood there before, so they are owned (no new-hero preview).
      if (!ArrayUtility::IsContain(d.purchasedHero, name)) d.purchasedHero->push_back(name);
      d.chessNames->push_back(name);
      d.chess_XBoard->push_back(x);
      d.chess_YBoard->push_back(y);
    }
    ASSERT_TRUE(GameUtility::SavePlayerData(d));
  }

  // A new world (as after closing the app) with the main scene built from the saved profile;
  // `beforeFirstFrame` runs once the scene is built, before anything has started.
  void Open(const std::function<void()>& beforeFirstFrame = {}) {
    OpenWorld([this](engine::World& w) {
      if (drawn) w.Emplace<SceneArt::AsIfDrawn>();
      if (onWorld) onWorld(w);
    });
    BuildMainScene(*world);
    GameServices::Of(*world).Use<HarnessFeedback>(*this);
    if (beforeFirstFrame) beforeFirstFrame();
    Step(10);
    if (skipRun) SkipRun();
  }

  // Board tests start where the board phase does: the master at the goal and the camera back on the board.
  void SkipRun() {
    if (!ZuboMasterManager::Instance(*world) || ZuboMasterManager::Instance(*world)->isSuccessRun) return;
    // After the router's first steps (a lost level's offer comes 0.3 s in), as a run would be; the camera
    // cuts back to the board instead of its two-second blend.
    Step(11);
    engine::CameraBrain* brain = engine::Camera::Main(*world) ? engine::Camera::Main(*world)->GetComponent<engine::CameraBrain>() : nullptr;
    const engine::CameraBlendDefinition blend = brain ? brain->defaultBlend : engine::CameraBlendDefinition{};
    if (brain) brain->defaultBlend = {engine::BlendStyle::Cut, 0};
    ZuboMasterManager::Instance(*world)->OnToGoal();
    Step();
    if (brain) brain->defaultBlend = blend;
  }

  // Build the looks as a rendered backend would (none are built headless).
  bool drawn = false;

  MatchManager& Board() const { return *MatchManager::Instance(*world); }

  // Screen point over the body of a unit standing on the cell.
  engine::Vec2 CellPoint(int x, int y) const {
    engine::Vec3 s = engine::Camera::Main(*world)->WorldToScreenPoint(CharacterStats::CellPosition(x, y, 1.0f));
    return {s.x, s.y};
  }

  // A finger on the centre of the named interface object, whatever lies on top of it, through the input
  // queue; false when there is no such active object.
  bool TapCentre(const std::string& name, int frames = 30) {
    engine::GameObject* go = engine::ui::UiBot::FindUiObject(*world, name);
    auto* rt = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return false;
    engine::Input::Of(*world).InjectTap(rt->LocalToScreen().Apply(rt->LocalRect().Center()));
    Step(frames);
    return true;
  }

  void Drag(int fromX, int fromY, int toX, int toY) {
    engine::Input::Of(*world).InjectDrag(CellPoint(fromX, fromY), CellPoint(toX, toY), 8);
    Step(12);
  }

  Layout Heroes() const {
    Layout out;
    for (int x = 0; x < MatchManager::kColumns; ++x)
      for (int y = 0; y < MatchManager::kHeroRows; ++y)
        if (engine::GameObject* go = Board().GetChess(x, y)) out[{x, y}] = go->GetComponent<CharacterStats>()->charName;
    return out;
  }
  Layout AllUnits() const {
    Layout out;
    for (int x = 0; x < MatchManager::kColumns; ++x)
      for (int y = 0; y < MatchManager::kRows; ++y)
        if (engine::GameObject* go = Board().GetChess(x, y)) out[{x, y}] = go->GetComponent<CharacterStats>()->charName;
    return out;
  }
  static Layout Saved() {
    UserData d = GameUtility::LoadPlayerData();
    Layout out;
    if (!d.chessNames) return out;
    for (size_t k = 0; k < d.chessNames->size(); ++k)
      out[{(*d.chess_XBoard)[k], (*d.chess_YBoard)[k]}] = (*d.chessNames)[k];
    return out;
  }

  bool skipRun = true;
  // Runs on each new world before the scene is built (its services, such as the mixer).
  std::function<void(engine::World&)> onWorld;
  int haptics = 0;
  std::vector<Haptic> felt;  // every haptic, in order
  std::vector<std::string> sounds;
};

}  // namespace scenetest
