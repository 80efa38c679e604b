#include "app/Run.h"

#include <sys/resource.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/FrameStats.h"
#include "app/LevelPilot.h"
#include "app/Replay.h"
#include "app/StartupTimes.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Threads.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Demo.h"
#include "engine/platform/OpenUrl.h"
#include "engine/core/Preferences.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/services/haptics/NullHaptics.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/services/haptics/SdlHaptics.h"
#include "engine/tween/TweenManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBot.h"
#include "game/board/BoardData.h"
#include "game/board/MatchManager.h"
#include "game/core/Clock.h"
#include "game/core/DailyClock.h"
#include "game/core/FaultyFileSystem.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameLogSink.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/ProfileTool.h"
#include "game/core/SplashCanvasController.h"
#include "game/feedback/QualityController.h"
#include "game/feedback/SoundManager.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunAssembly.h"
#include "game/run/RunPilot.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/FirstStartPilot.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/UIScreen.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/PrivacyAddresses.h"

namespace app {

namespace {
// Start-up times are measured from here: static initialisation, as the process starts.
const std::chrono::steady_clock::time_point kLaunch = std::chrono::steady_clock::now();

double MsSinceLaunch() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunch).count();
}

// The phase of play a frame belongs to, for the frame-stats line.
const char* FramePhase(engine::World& world) {
  const GameManager* gm = GameManager::Instance(world);
  const GamePlayUIController* router = GamePlayUIController::Instance(world);
  if (!gm || !router) return "screen";
  for (const UIScreen* s : {router->endGameUIHandler, router->previewNewHeroUIHandler, router->settingUIHandler,
                            router->spinUIHandler, router->errorNetworkUIHandler, router->bonusPackUIHandler,
                            router->dailyRewardUIHandler, router->loseRunnerUIHandler, router->openChestUIHandler,
                            router->privacyPolicyUIHandler})
    if (s && s->gameObject().ActiveInHierarchy()) return "screen";
  if (gm->isStarted && !gm->matchEnd) return "battle";
  const ZuboMasterManager* master = ZuboMasterManager::Instance(world);
  if (master && master->isRunning && !master->isSuccessRun) return "run";
  return "board";
}

// --press: each named button is tapped at its place on the screen at the first frame at or after its time
// where a finger could reach it.
struct PendingPress {
  std::string name;
  double at = 0;
  std::string why;  // the last reason it could not be tapped, said once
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
double PressClock(const engine::Time& time) {
  static double clock = 0;
  static double lastGame = 0, lastReal = 0;
  const double game = time.Elapsed(), real = time.UnscaledTime();
  clock += game > lastGame ? game - lastGame : (time.TimeScale() == 0 ? real - lastReal : 0);
  lastGame = game;
  lastReal = real;
  return clock;
}

void RunPresses(engine::World& world, std::vector<PendingPress>& presses, const engine::Time& time) {
  const double now = PressClock(time);
  // One tap at a time: the next waits until the last has gone down and up.
  if (engine::Input::Of(world).ScriptPending()) return;
  for (auto it = presses.begin(); it != presses.end(); ++it) {
    PendingPress& p = *it;
    if (now < p.at) continue;
    std::string why;
    if (engine::ui::UiBot::Press(world, p.name, &why)) {
      engine::Log::Info("Pressed " + p.name);
      presses.erase(it);
      return;
    }
    if (now >= p.at + 30) {
      engine::Log::Warning("--press " + p.name + ": " + why + "; given up");
      presses.erase(it);
      return;
    }
    if (why != p.why) engine::Log::Warning("--press " + p.name + ": " + why + "; waiting");
    p.why = why;
  }
}

// The wall clock of a recorded play: its start and the time its frames have taken since, so a replay
// sees the same dates.
class FrameClock : public Clock {
 public:
  FrameClock(double start, const engine::Time& time) : start_(start), time_(time) {}
  double Now() const override { return start_ + time_.UnscaledTime(); }

 private:
  double start_;
  const engine::Time& time_;
};

const char* AdModeName(engine::ads::AdWatchMode m) {
  switch (m) {
    case engine::ads::AdWatchMode::Interactive: return "interactive";
    case engine::ads::AdWatchMode::Instant: return "instant";
    case engine::ads::AdWatchMode::Watch: return "watch";
    case engine::ads::AdWatchMode::Close: return "close";
    case engine::ads::AdWatchMode::Fail: return "fail";
  }
  return "interactive";
}

bool AdModeOf(const std::string& name, engine::ads::AdWatchMode& out) {
  for (auto m : {engine::ads::AdWatchMode::Interactive, engine::ads::AdWatchMode::Instant,
                 engine::ads::AdWatchMode::Watch, engine::ads::AdWatchMode::Close, engine::ads::AdWatchMode::Fail})
    if (name == AdModeName(m)) {
      out = m;
      return true;
    }
  return false;
}

const char* BackendName(engine::Backend b) {
  return b == engine::Backend::Headless ? "headless" : b == engine::Backend::Offscreen ? "offscreen" : "window";
}

engine::AppOptions ToAppOptions(const Options& opt, const engine::Preferences& prefs) {
  engine::AppOptions ao;
  ao.backend = opt.headless    ? engine::Backend::Headless
               : opt.offscreen ? engine::Backend::Offscreen
                               : engine::Backend::Windowed;
  engine::AppOptions::ParseWindowSize(opt.window, ao.width, ao.height);
  ao.screenshotPath = opt.screenshot;
  ao.screenshotAt = opt.screenshot.empty() ? -1 : opt.at;
  ao.maxFrames = opt.frames;
  ao.maxSeconds = opt.seconds;
  ao.stepsPerFrame = opt.stepsPerFrame;
  ao.maxPixelRatio = static_cast<float>(opt.pixelRatio);
  // The command line's quality holds for this run; the settings screen's is kept in the preferences.
  ao.quality = QualityController::Stored(prefs);
  engine::ParseQuality(opt.quality, ao.quality);
  return ao;
}
}  // namespace

int RunGame(const Options& opt) {
  // The game's world, with its preferences first: the quality kept there picks the graphics.
  engine::World world;
  engine::Preferences::Of(world).Load();
  engine::AppOptions ao = ToAppOptions(opt, engine::Preferences::Of(world));
  if (opt.demo) return engine::RunDemo(ao);

  // A replay plays as the recorded backend wherever that changes play; only the looks are its own.
  InputReplayer replayer;
  if (!opt.replay.empty()) {
    std::string why;
    if (!replayer.Load(opt.replay, &why)) {
      engine::Log::Error("--replay " + opt.replay + ": " + why);
      return 2;
    }
    ao.maxFrames = replayer.FrameCount();
    ao.maxSeconds = -1;
    if (replayer.Header().width > 0 && replayer.Header().height > 0) {
      ao.width = replayer.Header().width;
      ao.height = replayer.Header().height;
    }
    // The recorded window's sizes are what the play's taps aimed at.
    ao.resizable = false;
    ao.highDpi = false;
  }
  std::string playedAs = opt.replay.empty() ? BackendName(ao.backend) : replayer.Header().backend;
#ifdef __EMSCRIPTEN__
  // A page has no multisampled frame target (WebGL 2 cannot copy one to another).
  ao.msaaSamples = 0;
  // A scripted play in a page steps fixed frames, as offscreen does, so it plays as it does natively; the bot
  // plays by the headless rules (ads end at once, quick steps), so its stats are the headless build's.
  const bool scripted = opt.autoplay || opt.autorun || opt.fightAt >= 0 || !opt.crashAt.empty() ||
                        !opt.screenshot.empty();
  if (ao.backend == engine::Backend::Windowed && scripted && opt.replay.empty()) {
    ao.fixedStep = true;
    playedAs = opt.autoplay ? "headless" : "offscreen";
  }
#endif
  const bool asHeadless = playedAs == "headless";

  GameUtility::SetPersistentDataPath(engine::Paths::PersistentDataPath());
  std::unique_ptr<FaultyFileSystem> faults;
  if (opt.saveFaults > 0) {
    faults = std::make_unique<FaultyFileSystem>(opt.saveFaults, opt.seed);
    GameUtility::SetFileSystem(*faults);
  }
  struct Restore {
    FaultyFileSystem* faults;
    ~Restore() {
      if (!faults) return;
      engine::Log::Info("Save faults: " + std::to_string(faults->Failed()) + " of " + std::to_string(faults->Saves()) +
                        " saves made to fail");
      GameUtility::SetFileSystem(FileSystem::Posix());
    }
  } restore{faults.get()};
  // Saves are written off the frame; quitting waits for the last one.
  GameUtility::SetBackgroundSaves(true);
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
  adConfig.watchMode = playedAs == "headless"    ? engine::ads::AdWatchMode::Instant
                       : playedAs == "offscreen" ? engine::ads::AdWatchMode::Watch
                                                 : engine::ads::AdWatchMode::Interactive;
  if (!opt.ads.empty()) engine::ads::ParseAdWatchMode(opt.ads, adConfig.watchMode);
  if (!opt.replay.empty() && !AdModeOf(replayer.Header().ads, adConfig.watchMode)) {
    engine::Log::Error("--replay " + opt.replay + ": unknown ad mode " + replayer.Header().ads);
    return 2;
  }
  if (!engine::ads::LocalAdServices::LoadConfig(engine::Paths::DataPath(), engine::Paths::PersistentDataPath(),
                                                adConfig, &adError)) {
    engine::Log::Error(adError);
    return 1;
  }

  // The interface's painted sprites are kept beside the saves, so later starts only read them. They and
  // the synthesized sounds are made on other threads while the graphics start (in a window).
  engine::ui::SpriteAtlas::SetCacheFolder(engine::Paths::PersistentDataPath());
  if (ao.backend != engine::Backend::Headless) engine::ui::SpriteAtlas::Preload();
  engine::audio::AudioLibrary sounds;
  // Only a window plays sound. Without threads, each clip is made on its first play rather than all at start.
  sounds.SetSynthesis(ao.backend == engine::Backend::Windowed && engine::kThreads
                          ? engine::audio::AudioLibrary::Synthesis::AtLoad
                          : engine::audio::AudioLibrary::Synthesis::OnFirstPlay);
  std::future<bool> soundsLoaded =
      std::async(engine::kAsync, [&sounds] { return sounds.Load(engine::Paths::DataPath()); });
  engine::Random::Of(world).InitState(opt.seed);
  engine::Application application(ao);
  std::string why;
  if (!application.Init(world, &why)) {
    engine::Log::Error("Cannot start: " + why);
    return 1;
  }

  if (!opt.now.empty())
    if (auto start = DailyClock::ParseLocal(opt.now)) GameServices::Of(world).Use<StartedClock>(*start);

  auto& mixer = world.Emplace<engine::audio::Mixer>();
  const engine::audio::HeadlessAudioBackend* plays = nullptr;  // what a player would have heard
  if (ao.backend == engine::Backend::Windowed) {
    if (!mixer.Open(std::make_unique<engine::audio::SdlAudioBackend>(), &why))
      engine::Log::Warning("No sound: " + why);
  } else {
    auto recorder = std::make_unique<engine::audio::HeadlessAudioBackend>(/*keepSamples=*/false);
    plays = recorder.get();
    mixer.Open(std::move(recorder));
  }
  mixer.SetTimeSource([&world] { return engine::Time::Of(world).Elapsed(); });
  if (!soundsLoaded.get()) {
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
    recorder->SetTimeSource([&world] { return engine::Time::Of(world).Elapsed(); });
    felt = recorder.get();
    haptics = std::move(recorder);
  }
  engine::services::Haptics::Use(world, std::move(haptics));

  engine::TweenManager::Attach(world);
  engine::AnimatorSystem::Attach(world);
  engine::SceneManager::Of(world);
  auto& adServices = world.Emplace<engine::ads::LocalAdServices>(engine::Preferences::Of(world), adConfig);
  adServices.network.Attach(world);
  const double clockStart = opt.replay.empty() ? GameServices::Of(world).clock().Now() : replayer.Header().clockStart;
  if (!opt.record.empty() || !opt.replay.empty())
    GameServices::Of(world).Use<FrameClock>(clockStart - engine::Time::Of(world).UnscaledTime(), engine::Time::Of(world));
  RegisterGameScenes(world);
  engine::SceneManager::Of(world).LoadSceneNow("Loading");

  // Headless runs and the pilots (--autorun, --crash-at, --fight-at) accept the consent and play the tutorial's
  // steps by themselves: otherwise a fresh profile would wait on the privacy panel for a tap that never comes.
  const bool autorun = opt.autorun || opt.fightAt >= 0 || opt.autoplay || !opt.crashAt.empty();
  const bool firstStartOn = asHeadless || autorun;
  FirstStartPilot firstStart;
  firstStart.pressFight = opt.fightAt < 0;
  // Where frames are shown, each step stays long enough to be seen.
  if (!asHeadless) firstStart.pace = 90;
  std::vector<PendingPress> presses = ParsePresses(opt.press);
  std::unique_ptr<LevelPilot> pilot;
  if (opt.fightAt >= 0) pilot = std::make_unique<LevelPilot>(world, opt.fightAt);
  std::unique_ptr<AutoPlayer> bot;
  if (opt.autoplay)
    bot = std::make_unique<AutoPlayer>(world, application, opt.levels, opt.stats, opt.seed,
                                       asHeadless ? 6 : 20);
  InputRecorder recorder;
  {
    if (!opt.record.empty()) {
      ReplayHeader header;
      header.seed = opt.seed;
      header.args = opt.args;
      header.backend = playedAs;
      header.ads = AdModeName(adConfig.watchMode);
      header.width = engine::Screen::Of(world).Width();
      header.height = engine::Screen::Of(world).Height();
      header.clockStart = clockStart;
      header.files = opt.startFiles;
      std::string why;
      if (!recorder.Open(opt.record, header, &why)) {
        engine::Log::Error("--record " + opt.record + ": " + why);
        return 2;
      }
    }
  }
  StartupTimes startup;
  std::vector<double> crashes = opt.crashAt;
  std::sort(crashes.begin(), crashes.end(), std::greater<>());  // the next one last
  engine::Ref<RunPilot> piloted;
  FrameStats frameStats;
  std::chrono::steady_clock::time_point lastFrame{};
  const bool logFrames = engine::Log::Level() <= engine::LogLevel::Debug;
  application.beforeFrame = [&] {
    if (logFrames && application.StepInFrame() == 0) {
      // From one frame's start to the next: what the player sees, presenting and waiting included.
      const auto now = std::chrono::steady_clock::now();
      if (lastFrame != std::chrono::steady_clock::time_point{}) {
        const std::string line =
            frameStats.Add(std::chrono::duration<double>(now - kLaunch).count(),
                           std::chrono::duration<double, std::milli>(now - lastFrame).count(), FramePhase(world));
        if (!line.empty()) engine::Log::Debug(line);
      }
      lastFrame = now;
    }
    if (!opt.record.empty()) recorder.BeforeFrame(application);
    if (!opt.replay.empty()) replayer.BeforeFrame(application);
    if (!startup.Done()) {
      // Start-up stands waiting on the player while a full-screen ad is up, and once the bar has filled
      // without consent. The board is ready once the level has placed its map (the frame after its start).
      StartupTimes::Seen seen;
      GameManager* gm = GameManager::Instance(world);
      const SplashCanvasController* bar = SplashCanvasController::Instance(world);
      seen.waitingOnPlayer = adServices.network.FullScreenUp() ||
                             (gm && !gm->GetUserData().isAgree && bar && bar->isCanvasLoadDone);
      seen.boardShown = MatchManager::Instance(world) && MatchManager::Instance(world)->currentMap;
      for (const std::string& line : startup.BeforeFrame(MsSinceLaunch(), seen)) engine::Log::Debug(line);
    }
    RunPresses(world, presses, engine::Time::Of(world));
    if (ao.backend != engine::Backend::Windowed) mixer.Advance(1.0 / 60);
    if (firstStartOn) firstStart.Step(world);
    ZuboMasterManager* master = ZuboMasterManager::Instance(world);
    // Looked up when the master changes (each level), not every frame.
    if (autorun && master && (!piloted.Get() || &piloted->gameObject() != &master->gameObject())) {
      if (!master->GetComponent<RunPilot>()) RunAssembly::AddPilot(*master);
      piloted = master->GetComponent<RunPilot>();
    }
    // --crash-at: a crash waits for a run under way, one death each.
    if (!crashes.empty() && PressClock(engine::Time::Of(world)) >= crashes.back() && master && !master->isDeath && !master->isSuccessRun)
      if (auto* p = master->GetComponent<RunPilot>(); p && !p->crash) {
        engine::Log::Info("The pilot steers into the next obstacle");
        p->crash = true;
        crashes.pop_back();
      }
    if (pilot) pilot->Tick();
    if (bot) bot->Tick();
  };
  application.afterFrame = [] { GameUtility::EndFrame(); };
  // After the last frame (the world has had its quit): the tools' reports, then the teardown.
  auto finish = [&]() -> int {
  int code = application.ExitCode();
  GameUtility::WaitForSaves();
  if (!opt.record.empty()) recorder.Close(application);
  if (!opt.replay.empty())
    engine::Log::Info("Replayed " + std::to_string(application.FramesRun()) + " frames; the profile is " +
                      engine::Paths::PersistentDataPath() + "/player.quillon");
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
  if (engine::Log::Level() <= engine::LogLevel::Debug) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    engine::Log::Debug("peak RSS: " + std::to_string(usage.ru_maxrss / 1024) + " MB");
  }
  SoundManager::library = nullptr;
  application.Shutdown();
  return code;
  };
#if defined(__EMSCRIPTEN__) && !defined(MR_WEB_NODE)
  // The browser calls one frame at a time. This function's locals stay alive: set_main_loop does not
  // return, it leaves main with the stack as it is.
  static std::function<void()> frame;
  frame = [&] {
    if (application.Frame()) {
      // The page's tests read how far the game is; the first frame's time is the start-up's.
      // The page keeps what its tests read: the frames drawn, the game's steps and time, the phase of play.
      EM_ASM({
        if (Module.mrFrame) Module.mrFrame($0, $1, $2, UTF8ToString($3));
      }, static_cast<double>(application.FramesDrawn()), static_cast<double>(application.FramesRun()),
         engine::Time::Of(world).Elapsed(), FramePhase(world));
      return;
    }
    emscripten_cancel_main_loop();
    const int code = finish();
    EM_ASM({ if (Module.mrQuit) Module.mrQuit($0); }, code);
  };
  emscripten_set_main_loop([] { frame(); }, 0, 1);
  return 0;
#else
  while (application.Frame()) {
  }
  return finish();
#endif
}

int RunProfileCommand(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return RunProfileTool(args, std::cout, std::cerr);
}

}  // namespace app
