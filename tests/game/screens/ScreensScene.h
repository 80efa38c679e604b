#pragma once
// The real main scene, headless, with its sounds recorded and helpers to press buttons, run time and
// note which screens open when.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBot.h"
#include "game/combat/CharacterStats.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/InGameUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/UIScreen.h"
#include "tests/game/scene/MainSceneHarness.h"

namespace screentest {

struct Opened {
  std::string screen;
  double time = 0;
};

// Stands in for a screen that is not built yet and notes when the router opens it.
class RecordingScreen : public UIScreen {
 public:
  std::string label;
  std::vector<Opened>* log = nullptr;
  void TurnOn() override {
    if (log) log->push_back({label, engine::Time::Of(*this).Elapsed()});
    UIScreen::TurnOn();
  }
};

// Where a screen opens in play: the run, the board, a battle under way with the start screen gone, a
// battle won or lost with its end screen up.
enum class Phase { Run, Board, Battle, Won, Lost };

// The windows the looks are checked in: a tall phone's and a wide desktop's.
struct Window {
  int w, h;
  std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
inline constexpr Window kWindows[] = {{540, 960}, {1280, 720}};

class ScreensScene {
 public:
  ScreensScene() {
    library_.Load(MR_DATA_DIR);
    SoundManager::library = &library_;
  }
  ~ScreensScene() {
    // The world goes first, while the library is still set; the static pointer is then cleared
    // because library_ dies with this object.
    h.world.reset();
    SoundManager::library = nullptr;
  }

  // Opens the main scene with its sounds recorded; `beforeFirstFrame` as MainSceneHarness::Open.
  void Open(const std::function<void()>& beforeFirstFrame = {}) {
    h.Open([&] {
      auto& mixer = h.world->Emplace<engine::audio::Mixer>();
      auto backend = std::make_unique<engine::audio::HeadlessAudioBackend>();
      plays_ = backend.get();
      mixer.Open(std::move(backend));
      mixer.SetTimeSource([w = h.world.get()] { return engine::Time::Of(*w).Elapsed(); });
      if (beforeFirstFrame) beforeFirstFrame();
    });
  }

  GamePlayUIController& Router() const { return *GamePlayUIController::Instance(*h.world); }

  // A level-5 scene with four heroes, brought to the phase; battles last (no one loses health) unless
  // one side falls at once.
  void Reach(Phase phase) {
    h.WriteProfile(5, {{"Hero_M_Lv1", 2, 2}, {"Hero_M_Lv1", 3, 2}, {"Hero_R_Lv1", 1, 0}, {"Hero_R_Lv1", 3, 0}});
    h.skipRun = phase != Phase::Run;
    Open();
    StepSeconds(2);
    if (phase == Phase::Run || phase == Phase::Board) return;
    Press("FightBtn");
    for (auto* side : {&h.Board().herosInMatch, &h.Board().monstersInMatch})
      for (CharacterStats* u : *side) u->health = u->maxHealth = 10000000;
    if (phase == Phase::Battle) {
      StepSeconds(5.5);
      ASSERT_TRUE(Router().inGameUIHandler->IsOpen());
      return;
    }
    auto& fallen = phase == Phase::Won ? h.Board().monstersInMatch : h.Board().herosInMatch;
    for (CharacterStats* u : std::vector<CharacterStats*>(fallen)) u->TakeDamege(u->health);
    if (phase == Phase::Won) h.Board().IsMonsterAllDie();
    else h.Board().IsHeroAllDie();
    for (int i = 0; !Router().endGameUIHandler->IsOpen() && i < 30; ++i) StepSeconds(1);
    ASSERT_TRUE(Router().endGameUIHandler->IsOpen());
    ASSERT_FALSE(Router().inGameUIHandler->IsOpen());
  }

  RecordingScreen* Recorder(const std::string& label) {
    engine::GameObject* go = h.world->CreateObject(label + "Recorder");
    go->SetActive(false);
    auto* s = go->AddComponent<RecordingScreen>();
    s->label = label;
    s->log = &opened;
    return s;
  }

  // A tap at the button's place on the screen, as a finger would; the click lands in the second frame.
  void Press(const std::string& name) {
    std::string why;
    ASSERT_TRUE(engine::ui::UiBot::Press(*h.world, name, &why)) << why;
    h.Step(2);
  }
  void Press(engine::GameObject& go) {
    std::string why;
    ASSERT_TRUE(engine::ui::UiBot::Press(go, &why)) << why;
    h.Step(2);
  }
  // The size of the window the next Open builds for.
  void SetWindow(Window w) {
    h.screenWidth = w.w;
    h.screenHeight = w.h;
  }
  // "TAP TO PLAY": a tap on the road below the master starts the run.
  void TapToPlay() {
    engine::Input::Of(*h.world).InjectTap({h.screenWidth * 0.5f, h.screenHeight * 0.45f});
    h.Step();
  }
  bool OnScreen(const std::string& name) const { return engine::ui::UiBot::FindUiObject(*h.world, name) != nullptr; }

  void StepSeconds(double s) {
    // Rounds to the nearest frame at 60 a second: 0.33 s gives 19.8 + 0.5, cut to 20.
    const int frames = static_cast<int>(s * 60 + 0.5);
    h.Step(frames);
  }

  std::vector<engine::audio::PlayRecord> Sounds(const std::string& key) const {
    std::vector<engine::audio::PlayRecord> out;
    for (const auto& p : plays_->Plays())
      if (p.key == key) out.push_back(p);
    return out;
  }

  scenetest::MainSceneHarness h;
  std::vector<Opened> opened;

 private:
  engine::audio::AudioLibrary library_;
  const engine::audio::HeadlessAudioBackend* plays_ = nullptr;
};

}  // namespace screentest
