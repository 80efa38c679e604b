/*
 * Builds and tears down the surroundings of a studio test: a temporary data folder, a world with
 * phone services, and a studio server with a fixed date. The constructor points process-wide paths
 * and the address launcher at the current world, so worlds in one test should follow each other,
 * not overlap. Tests then advance frames by hand while HTTP answers arrive in real time.
 */
#include "tests/game/services/StudioWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/services/PopupController.h"
#include "tests/support/FakeServers.h"

namespace studiotest {

StudioWorld::StudioWorld(const std::string& baseUrl, const std::string& caFile, const std::string& probeUrl) {
  // This is null outside a running test, so a StudioWorld can be made only inside one.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir = std::filesystem::temp_directory_path() /
        ("mr_studio_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
  // Worlds in the same test get the same folder name; emptying it keeps files of an earlier one
  // from being read.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Paths::SetPersistentDataPath(dir.string());
  GameUtility::SetPersistentDataPath(dir.string());
  logSink = std::make_unique<GameLogSink>([this](LogLevel, const std::string& line) { log.push_back(line); });
  engine::OpenUrl::SetLauncher([this](const std::vector<std::string>& argv) {
    // Records the last argument, the address, and reports success without opening anything.
    opened.push_back(argv.back());
    return true;
  });
  world = std::make_unique<engine::World>();
  engine::Preferences::Of(*world).Load();
  engine::GameObject* go = world->CreateObject("PhoneServices");
  world->DontDestroyOnLoad(go);
  phone = go->AddComponent<PhoneServices>();
  PhoneServices::Options o;
  o.dataDir = dir.string();
  o.baseUrl = baseUrl;
  o.caFile = caFile;
  // The version tests compare the server's answer with this number.
  o.settings.versionCode = 7;
  std::string probe = probeUrl.empty() ? baseUrl + "/generate_204" : probeUrl;
  o.probes = ConnectionProbes{probe, probe, probe};
  phone->Configure(o);
}

StudioWorld::~StudioWorld() {
  // The world goes first, while its log sink and launcher still work. The launcher holds `this`,
  // so it must be cleared before the object is gone.
  world.reset();
  logSink.reset();
  engine::OpenUrl::SetLauncher(nullptr);
  std::filesystem::remove_all(dir);
}

void StudioWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world->Step(1.0f / 60);
}

bool StudioWorld::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // A frame runs before the condition is checked, so `done` sees at least one step's effects.
    Step();
    if (done()) return true;
    // Gives network threads time to work; game time moves 1/60 s a frame regardless of the real
    // time passed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

int StudioWorld::LogLines(const std::string& containing) const {
  int n = 0;
  for (const auto& l : log) n += l.find(containing) != std::string::npos;
  return n;
}

std::vector<engine::services::EventRecord> StudioWorld::Events() const {
  return engine::services::EventLog::Read(dir.string() + PhoneServices::ANALYTICS_FILE).records;
}

RunningStudio::RunningStudio(const std::string& configJson, studio::ServerOptions options) {
  studio::StudioConfig config;
  std::string error;
  // ADD_FAILURE is used because ASSERT macros cannot return from a constructor.
  if (!studio::StudioConfig::Parse(configJson, config, error)) ADD_FAILURE() << error;
  // Port 0 lets the system pick a free one, so the address is known only after Start.
  options.port = 0;
  server = std::make_unique<studio::StudioServer>(config, options, &requests);
  server->today = [] { return std::string("2026-12-24"); };
  if (!server->Start(error)) ADD_FAILURE() << error;
}

int PopupsShown(engine::World& world, int type) {
  int n = 0;
  // Popups already being destroyed can still be found, so they are left out.
  for (PopupController* p : world.FindObjectsOfType<PopupController>())
    n += static_cast<int>(p->m_Type) == type && !p->gameObject().IsDestroying();
  return n;
}

std::string DeadLoopbackUrl() { return testsupport::DeadLoopbackAddress() + "/api"; }

}  // namespace studiotest
