#include "app/Run.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/LevelPilot.h"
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
#include "engine/platform/OpenUrl.h"
#include "engine/services/haptics/NullHaptics.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/services/haptics/SdlHaptics.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBot.h"
#include "game/board/BoardData.h"
#include "game/board/MatchManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/ProfileTool.h"
#include "game/feedback/PrivacyAddresses.h"
#include "game/feedback/SoundManager.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunAssembly.h"
#include "game/run/RunPilot.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/FirstStartPilot.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/scenes/GameScenes.h"
#include "game/core/GameLogSink.h"

namespace app {

namespace {

// --press: each named button is pressed at the first frame at or after its time where it is on screen.
struct PendingPress {
  std::string name;
  double at = 0;
  bool warned = false;
};

std::vector<PendingPress> ParsePresses(const std::vector<std::string>& specs) {
  std::vector<PendingPress> out;
  for (const std::string& s : specs) {
    const size_t at = s.rfind('@');
    out.push_back({s.substr(0, at), std::strtod(s.c_str() + at + 1, nullptr)});
  }
  return out;
}

// Game time, except that it goes on by real time while the game is paused, so a press can resume it.
double PressClock() {
  static double clock = 0;
  static double lastGame = 0, lastReal = 0;
  const double game = engine::Time::Elapsed(), real = engine::Time::UnscaledTime();
  clock += game > lastGame ? game - lastGame : (engine::Time::TimeScale() == 0 ? real - lastReal : 0);
  lastGame = game;
  lastReal = real;
  return clock;
}

void RunPresses(std::vector<PendingPress>& presses) {
  const double now = PressClock();
  std::erase_if(presses, [now](PendingPress& p) {
    if (now < p.at) return false;
    engine::GameObject* go = engine::ui::UiBot::FindUiObject(p.name);
    auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (button) {
      engine::Log::Info("Pressed " + p.name);
      button->Press();
      return true;
    }
    if (!p.warned) engine::Log::Warning("--press " + p.name + ": no such button on screen yet; waiting");
    p.warned = true;
    if (now < p.at + 30) return false;
    engine::Log::Warning("--press " + p.name + ": never appeared");
    return true;
  });
}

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
  GameLogSink gameLog([](::LogLevel level, const std::string& line) {
    engine::Log::Write(level == ::LogLevel::Error     ? engine::LogLevel::Error
                       : level == ::LogLevel::Warning ? engine::LogLevel::Warning
                                                      : engine::LogLevel::Info,
                       line);
  });
  // Headless and offscreen runs record the addresses they would open instead of starting a browser.
  if (ao.backend != engine::Backend::Windowed)
    engine::OpenUrl::SetLauncher([](const std::vector<std::string>& argv) {
      engine::Log::Info("Open address (recorded): " + argv.back());
      return true;
    });
  std::string adError;
  engine::ads::AdConfig adConfig;
  // Headless runs watch each ad to its end at once; offscreen ones let it play out, as nobody can close it.
  adConfig.watchMode = ao.backend == engine::Backend::Headless    ? engine::ads::AdWatchMode::Instant
                       : ao.backend == engine::Backend::Offscreen ? engine::ads::AdWatchMode::Watch
                                                                  : engine::ads::AdWatchMode::Interactive;
  if (!opt.ads.empty()) engine::ads::ParseAdWatchMode(opt.ads, adConfig.watchMode);
  if (!engine::ads::LocalAdServices::LoadConfig(engine::Paths::DataPath(), engine::Paths::PersistentDataPath(),
                                                adConfig, &adError)) {
    engine::Log::Error(adError);
    return 1;
  }

  engine::World world;
  engine::Application application(ao);
  std::string why;
  if (!application.Init(world, &why)) {
    engine::Log::Error("Cannot start: " + why);
    return 1;
  }

  auto& mixer = world.Emplace<engine::audio::Mixer>();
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
  {
    std::string bad;
    PrivacyAddresses::SetShared(PrivacyAddresses::Load(engine::Paths::DataPath(), &bad));
    if (!bad.empty()) {
      engine::Log::Error(bad);
      return 1;
    }
  }

  // Haptics: a rumbling device in a window when there is one; headless runs record what was felt.
  std::unique_ptr<engine::services::Haptics> haptics;
  const engine::services::RecordingHaptics* felt = nullptr;
  if (ao.backend == engine::Backend::Windowed) {
    auto device = std::make_unique<engine::services::SdlHaptics>();
    if (device->Open(&why)) {
      haptics = std::move(device);
    } else {
      engine::Log::Debug("No haptics: " + why);
      haptics = std::make_unique<engine::services::NullHaptics>();
    }
  } else {
    auto recorder = std::make_unique<engine::services::RecordingHaptics>();
    recorder->SetTimeSource([] { return engine::Time::Elapsed(); });
    felt = recorder.get();
    haptics = std::move(recorder);
  }
  engine::services::Haptics::SetCurrent(haptics.get());

  engine::TweenManager::Attach(world);
  engine::AnimatorSystem::Attach(world);
  engine::SceneManager::Attach(world);
  auto& adServices = world.Emplace<engine::ads::LocalAdServices>(adConfig);
  adServices.network.Attach(world);
  RegisterGameScenes(world);
  engine::SceneManager::LoadSceneNow("Loading");

  // Headless runs and --fight-at accept the consent and play the tutorial's steps by themselves.
  const bool firstStartOn = ao.backend == engine::Backend::Headless || opt.fightAt >= 0 || opt.autoplay;
  FirstStartPilot firstStart;
  firstStart.pressFight = opt.fightAt < 0;
  // Where frames are shown, each step stays long enough to be seen.
  if (ao.backend != engine::Backend::Headless) firstStart.pace = 90;
  std::vector<PendingPress> presses = ParsePresses(opt.press);
  std::unique_ptr<LevelPilot> pilot;
  if (opt.fightAt >= 0) pilot = std::make_unique<LevelPilot>(opt.fightAt);
  std::unique_ptr<AutoPlayer> bot;
  if (opt.autoplay)
    bot = std::make_unique<AutoPlayer>(world, opt.levels, opt.stats, opt.seed,
                                       ao.backend == engine::Backend::Headless ? 6 : 20);
  const bool autorun = opt.autorun || opt.fightAt >= 0 || opt.autoplay;
  application.beforeFrame = [&] {
    RunPresses(presses);
    if (ao.backend != engine::Backend::Windowed) mixer.Advance(1.0 / 60);
    if (firstStartOn) firstStart.Step(world);
    ZuboMasterManager* master = ZuboMasterManager::Instance;
    if (autorun && master && !master->GetComponent<RunPilot>()) RunAssembly::AddPilot(*master);
    if (pilot) pilot->Tick();
    if (bot) bot->Tick();
  };
  int code = application.Run();
  if (pilot) pilot->Finish();
  pilot.reset();
  if (bot) bot->Finish();
  bot.reset();
  if (plays && engine::Log::Level() <= engine::LogLevel::Debug) {
    std::map<std::string, int> counts;
    for (const auto& p : plays->Plays()) ++counts[p.key];
    for (const auto& [key, n] : counts) engine::Log::Debug("Played " + key + " x" + std::to_string(n));
  }
  if (felt && engine::Log::Level() <= engine::LogLevel::Debug) {
    std::map<std::string, int> counts;
    for (const auto& r : felt->Records()) ++counts[r.kind];
    for (const auto& [kind, n] : counts) engine::Log::Debug("Haptic " + kind + " x" + std::to_string(n));
  }
  engine::SceneManager::Detach();
  SoundManager::library = nullptr;
  engine::services::Haptics::SetCurrent(nullptr);
  application.Shutdown();
  return code;
}

int RunProfileCommand(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return RunProfileTool(args, std::cout, std::cerr);
}

}  // namespace app
