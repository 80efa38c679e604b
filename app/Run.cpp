#include "app/Run.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Demo.h"
#include "engine/tween/TweenManager.h"
#include "game/board/BoardData.h"
#include "game/board/FightButton.h"
#include "game/board/MatchManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/ProfileTool.h"
#include "game/feedback/SoundManager.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunAssembly.h"
#include "game/run/RunPilot.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/GameScenes.h"

namespace app {

namespace {
engine::AppOptions ToAppOptions(const Options& opt) {
  engine::AppOptions ao;
  ao.backend = opt.headless    ? engine::Backend::Headless
               : opt.offscreen ? engine::Backend::Offscreen
                               : engine::Backend::Windowed;
  engine::AppOptions::ParseWindowSize(opt.window, ao.width, ao.height);
  ao.screenshotPath = opt.screenshot;
  ao.screenshotAt = opt.screenshot.empty() ? -1 : opt.at;
  ao.maxFrames = opt.frames;
  ao.maxSeconds = opt.seconds;
  return ao;
}
}  // namespace

int RunGame(const Options& opt) {
  engine::AppOptions ao = ToAppOptions(opt);
  if (opt.demo) return engine::RunDemo(ao);

  GameUtility::SetPersistentDataPath(engine::Paths::PersistentDataPath());
  LogUtils::sink = [](::LogLevel level, const std::string& line) {
    engine::Log::Write(level == ::LogLevel::Error     ? engine::LogLevel::Error
                       : level == ::LogLevel::Warning ? engine::LogLevel::Warning
                                                      : engine::LogLevel::Info,
                       line);
  };
  engine::World world;
  engine::Application application(ao);
  std::string why;
  if (!application.Init(world, &why)) {
    engine::Log::Error("Cannot start: " + why);
    return 1;
  }

  engine::audio::Mixer mixer;
  const engine::audio::HeadlessAudioBackend* plays = nullptr;  // what a player would have heard
  if (ao.backend == engine::Backend::Windowed) {
    if (!mixer.Open(std::make_unique<engine::audio::SdlAudioBackend>(), &why))
      engine::Log::Warning("No sound: " + why);
  } else {
    auto recorder = std::make_unique<engine::audio::HeadlessAudioBackend>();
    plays = recorder.get();
    mixer.Open(std::move(recorder));
  }
  mixer.SetTimeSource([] { return engine::Time::Elapsed(); });
  engine::audio::Mixer::SetCurrent(&mixer);
  engine::audio::AudioLibrary sounds;
  if (!sounds.Load(engine::Paths::DataPath())) {
    for (const auto& e : sounds.Errors()) engine::Log::Error(e);
    return 1;
  }
  bool missingSound = false;
  for (const char* key : GameConfigs::SOUND_KEYS)
    if (!sounds.Find(key)) {
      engine::Log::Error(std::string("sounds.json: sound \"") + key + "\": is missing (the game plays it)");
      missingSound = true;
    }
  if (missingSound) return 1;
  // Bad board data would play a level with no units and no prices; refuse to start instead.
  if (!BoardData::Shared()) return 1;
  if (!RoadLayout::Shared()) return 1;
  SoundManager::library = &sounds;

  engine::TweenManager::Attach(world);
  engine::AnimatorSystem::Attach(world);
  engine::SceneManager::Attach(world);
  RegisterGameScenes(world);
  engine::SceneManager::LoadSceneNow("Loading");

  bool fightPressed = false;
  const bool autorun = opt.autorun || opt.fightAt >= 0;
  double boardSince = -1;  // game time at which the run handed over to the board
  application.beforeFrame = [&] {
    if (ao.backend != engine::Backend::Windowed) mixer.Advance(1.0 / 60);
    ZuboMasterManager* master = ZuboMasterManager::Instance;
    if (autorun && master && !master->GetComponent<RunPilot>()) RunAssembly::AddPilot(*master);
    const bool onBoard = !master || master->isSuccessRun;
    if (!onBoard) boardSince = -1;
    else if (boardSince < 0) boardSince = engine::Time::Elapsed();
    // --fight-at: the first board whose units have taken their places at or after that time.
    MatchManager* board = MatchManager::Instance;
    // Pets walking onto their cells take half a second.
    if (opt.fightAt >= 0 && !fightPressed && engine::Time::Elapsed() >= opt.fightAt && board && onBoard &&
        engine::Time::Elapsed() - boardSince >= 0.8 &&
        !board->herosInMatch.empty() && !board->monstersInMatch.empty() && !FightButton::Started()) {
      FightButton::StartBtn();
      fightPressed = true;
    }
  };
  int code = application.Run();
  if (plays && engine::Log::Level() <= engine::LogLevel::Debug) {
    std::map<std::string, int> counts;
    for (const auto& p : plays->Plays()) ++counts[p.key];
    for (const auto& [key, n] : counts) engine::Log::Debug("Played " + key + " x" + std::to_string(n));
  }
  engine::SceneManager::Detach();
  SoundManager::library = nullptr;
  engine::audio::Mixer::SetCurrent(nullptr);
  application.Shutdown();
  return code;
}

int RunProfileCommand(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return RunProfileTool(args, std::cout, std::cerr);
}

}  // namespace app
