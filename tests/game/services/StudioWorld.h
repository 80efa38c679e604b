#pragma once
// A world with the phone services in a fresh data folder, stepped by hand; captures the game's log and
// the addresses the game opens. Servers the tests talk to are started on loopback by the tests.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/GameLogSink.h"
#include "game/services/PhoneServices.h"
#include "studio/StudioServer.h"

namespace studiotest {

struct StudioWorld {
  std::filesystem::path dir;
  std::unique_ptr<engine::World> world;
  PhoneServices* phone = nullptr;
  std::vector<std::string> log;
  std::unique_ptr<GameLogSink> logSink;
  std::vector<std::string> opened;

  // The connection probe asks `probeUrl` in every language; empty: the studio server's generate_204,
  // so a test's traffic stays on this machine.
  explicit StudioWorld(const std::string& baseUrl, const std::string& caFile = "", const std::string& probeUrl = "");
  ~StudioWorld();

  void Step(int frames = 1);
  // Steps frames until `done` holds or the real-time limit passes.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Steps until every HTTP request sent so far has been answered and delivered.
  bool Settle() { return StepUntil([this] { return phone->Http().Pending() == 0; }); }
  int LogLines(const std::string& containing) const;
  std::vector<engine::services::EventRecord> Events() const;
};

// A studio server on an ephemeral loopback port, with its request log.
struct RunningStudio {
  std::ostringstream requests;
  std::unique_ptr<studio::StudioServer> server;
  explicit RunningStudio(const std::string& configJson, studio::ServerOptions options = {});
  std::string BaseUrl() const { return server->BaseUrl(); }
};

// The popups of a type that are on screen.
int PopupsShown(engine::World& world, int type);

std::string DeadLoopbackUrl();

}  // namespace studiotest
