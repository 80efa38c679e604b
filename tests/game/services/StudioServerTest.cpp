/*
 * Runs the game's server check, and the studio server itself, over real HTTP on loopback. The
 * check tests point a StudioWorld at a RunningStudio, a scripted fake or an address that cannot
 * answer, start the manager, step until no request is pending, then count popups and log lines.
 * Servers are declared before the world that talks to them, so the world is torn down first.
 * QuillonClient's data and the simulated offline switch are static: they carry over from one world
 * to the next unless reset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/LogSink.h"
#include "engine/platform/Reachability.h"
#include "engine/services/http/HttpClient.h"
#include "game/core/BrixGameConfig.h"
#include "game/services/PopupType.h"
#include "game/services/QuillonClient.h"
#include "game/services/QuillonManager.h"
#include "tests/game/services/StudioWorld.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestCertificates.h"

using namespace studiotest;
using engine::services::HttpClient;
using engine::services::HttpRequest;
using studio::ServerRequest;
using studio::ServerResponse;
using testsupport::FakeHttpServer;

namespace {

// Configures a single app, for Android, under the package name the game sends; a lookup for
// another platform finds nothing.
std::string ServerWithVersion(int versionCode) {
  return R"({"apps": [{"package_name": "com.quillon.mergerescue", "platform_name": "Android", "version_code": )" +
         std::to_string(versionCode) + R"(, "ad_type": "max"}], "remote_keys": {"collape_on_off": true}})";
}

// Starts the studio manager and runs until the server check is over.
void RunServerCheck(StudioWorld& w) {
  w.world->CreateObject("QuillonManager")->AddComponent<QuillonManager>();
  w.Step();
  // ASSERT_TRUE returns from this helper, not from the calling test, which goes on to its own
  // expectations even after a timeout here.
  ASSERT_TRUE(w.StepUntil([&] { return w.phone->Http().Pending() == 0; }));
  // Two more frames run after the last answer, so what it sets off in the world is there before
  // the caller counts popups.
  w.Step(2);
}

HttpRequest Post(const std::string& url, const std::string& body, const std::string& type = "application/json") {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.body = body;
  r.contentType = type;
  return r;
}

}  // namespace

TEST(StudioServerCheck, OffersTheUpdateOnlyForAnotherKnownVersion) {
  struct Case {
    int serverVersion;
    // StudioWorld runs the game as version 7. Version 8 and the older 6 both differ from it and
    // bring the popup; 7 is the same, and 0 stands for no known version, so it brings none
    // although it differs.
    bool update;
  } cases[] = {{0, false}, {8, true}, {6, true}, {7, false}};
  for (const Case& c : cases) {
    RunningStudio server(ServerWithVersion(c.serverVersion));
    StudioWorld w(server.BaseUrl());
    RunServerCheck(w);
    EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::UPDATE)), c.update ? 1 : 0) << c.serverVersion;
    EXPECT_EQ(QuillonClient::currentAppData.version_code, c.serverVersion);
    // The date is the fixed one RunningStudio gives its server, so the result does not depend on
    // the day of the run.
    EXPECT_EQ(QuillonClient::currentAppData.current_date, "2026-12-24");
    EXPECT_EQ(QuillonClient::currentRequest.package_name, "com.quillon.mergerescue");
    server.server->Stop();  // the log line follows the answer
    EXPECT_NE(server.requests.str().find(R"("path":"/api/game-ads","remote":"127.0.0.1","status":200)"),
              std::string::npos)
        << server.requests.str();
  }
}

// One fake serves all the cases: its handler holds references to `status` and `answer`, which
// change between cases, when RunServerCheck has waited for the pending requests to end.
TEST(StudioServerCheck, EveryServerFaultLeavesTheGameAsIfNoAnswerCameWithOneLogLine) {
  FakeHttpServer fake;
  std::string answer;
  int status = 200;
  fake.On("POST", "/api/game-ads", [&](const ServerRequest&, ServerResponse& res) {
    res.status = status;
    res.body = answer;
  });
  // The connection probe must succeed, or the game would not get as far as posting the version
  // check. StudioWorld derives this path from the base address.
  fake.On("GET", "/api/generate_204", [](const ServerRequest&, ServerResponse& res) { res.status = 204; });
  fake.Start();
  std::string base = fake.Url("/api");

  // The number cases catch narrowing: 4294967496 is 2^32 + 200 and would pass as code 200 if cut
  // to 32 bits, 2147483648 is one more than a 32-bit int holds, and 18446744073709551615 would
  // turn into -1. The huge body is well-formed JSON with code 200, so its size is what makes it
  // fail.
  struct Case {
    const char* what;
    int status;
    std::string body;
  } cases[] = {
      {"garbage", 200, "<html>Bad gateway</html>"},
      {"wrong types", 200, R"({"code":200,"data":{"version_code":"8","current_date":1}})"},
      {"server error", 500, R"({"code":500,"message":"no configuration"})"},
      {"no data", 200, R"({"code":200})"},
      {"huge", 200, R"({"code":200,"data":{"version_code":8,"ad_type":")" + std::string(70000, 'x') + R"("}})"},
      {"version past 2^64", 200, R"({"code":200,"data":{"version_code":18446744073709551615,"ad_type":"max"}})"},
      {"version past 2^31", 200, R"({"code":200,"data":{"version_code":2147483648,"ad_type":"max"}})"},
      {"code past 2^32", 200, R"({"code":4294967496,"data":{"version_code":8,"ad_type":"max"}})"},
  };
  for (const Case& c : cases) {
    status = c.status;
    answer = c.body;
    // The data is static, so without this reset a version left by an earlier test would fail the
    // check for 0 below, which shows that nothing of the bad answer was stored.
    QuillonClient::currentAppData = {};
    StudioWorld w(base);
    RunServerCheck(w);
    EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::UPDATE)), 0) << c.what;
    EXPECT_EQ(QuillonClient::currentAppData.version_code, 0) << c.what;
    EXPECT_EQ(w.LogLines("Studio server: Error"), 1) << c.what;
  }
  // Stopped while `answer` and `status` still exist: they are declared after the fake and so are
  // destroyed before it.
  fake.Stop();

  // Nobody listening: the probe fails, so no request is made and nothing shows.
  StudioWorld w(DeadLoopbackUrl());
  RunServerCheck(w);
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::UPDATE)), 0);
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::CONNECTION_REQUIRED)), 0);
}

TEST(StudioServerCheck, NoConnectionShowsConnectionRequiredOnlyWhenTheSettingsAskForIt) {
  for (bool required : {false, true}) {
    StudioWorld w(DeadLoopbackUrl());
    BrixGameConfig config{"Title", "Text", required};
    auto bytes = EncodeBrixGameConfig(config);
    // Written after the world is made, because its constructor empties the folder, and before the
    // manager starts. The temporary stream closes at the end of the statement, so the file is
    // complete by then.
    std::ofstream(w.dir / "settings.quillon", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                     static_cast<std::streamsize>(bytes.size()));
    engine::Reachability::SetSimulatedOffline(true);
    RunServerCheck(w);
    // The switch is process-wide, so it is put back before the expectations and does not reach
    // later tests. A failed wait inside RunServerCheck does not skip this line.
    engine::Reachability::SetSimulatedOffline(false);
    EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::CONNECTION_REQUIRED)), required ? 1 : 0);
  }
}

// A well-formed request for an app that is not configured (iOS) gets 500, while a body of the
// wrong shape, type or length gets 400. The 5000-character name and the 100000 open braces must
// also end in a proper answer, not in a dropped connection.
TEST(StudioServer, ValidatesTheRequestBody) {
  RunningStudio server(ServerWithVersion(9));
  std::string url = server.BaseUrl() + "/game-ads";
  struct Case {
    std::string body;
    std::string type;
    int status;
  } cases[] = {
      {R"({"package_name":"com.quillon.mergerescue","platform_name":"Android"})", "application/json", 200},
      {R"({"package_name":"com.quillon.mergerescue","platform_name":"iOS"})", "application/json", 500},
      {R"({"package_name":"com.quillon.mergerescue"})", "application/json", 400},
      {R"({"package_name":7,"platform_name":"Android"})", "application/json", 400},
      {R"({"package_name":"","platform_name":"Android"})", "application/json", 400},
      {R"(["package_name"])", "application/json", 400},
      {"package_name=x", "application/x-www-form-urlencoded", 400},
      {"{not json", "application/json", 400},
      {R"({"package_name":")" + std::string(5000, 'a') + R"(","platform_name":"Android"})", "application/json", 400},
      {std::string(100000, '{'), "application/json", 400},
  };
  HttpClient client;
  for (const Case& c : cases) {
    auto r = client.Send(Post(url, c.body, c.type));
    // An error here means the exchange itself failed; a 400 or 500 answer still leaves it empty.
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.status, c.status) << c.body.substr(0, 80);
    // With exceptions off, a bad body parses to a discarded value, which is_object() then reports
    // as a failure with the text.
    auto j = nlohmann::json::parse(r.body, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.body;
    EXPECT_EQ(j["code"], c.status);
    if (c.status == 200) {
      // Compares the whole object, so an extra field in the answer fails as well as a missing one.
      EXPECT_EQ(j["data"], nlohmann::json({{"version_code", 9}, {"current_date", "2026-12-24"}, {"ad_type", "max"}}));
    }
  }
  auto remote = client.Send(HttpRequest{"GET", server.BaseUrl() + "/remote-config", "", ""});
  EXPECT_EQ(nlohmann::json::parse(remote.body), nlohmann::json::parse(R"({"code":200,"data":{"collape_on_off":true}})"));
  // One log line per request; a line is written after its answer is sent, so stop the server first.
  server.server->Stop();
  std::istringstream lines(server.requests.str());
  int n = 0;
  for (std::string line; std::getline(lines, line); ++n) EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object());
  // Ten cases and the remote-config request make 11 lines; refused requests are logged too.
  EXPECT_EQ(n, static_cast<int>(std::size(cases)) + 1);
}

// The same server, offering version 8 to a game at 7, is asked twice: once by a world given the
// certificate as its CA file, once by a world without it. The popup count thus tells whether the
// certificate was accepted.
TEST(StudioServer, ServesTheVersionCheckOverHttps) {
  auto dir = std::filesystem::temp_directory_path() / ("mr_studio_tls_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto cert = testsupport::MakeSelfSignedCertificate(dir.string(), "studio", {"localhost"}, {"127.0.0.1"});
  studio::ServerOptions tls;
  tls.certFile = cert.certFile;
  tls.keyFile = cert.keyFile;
  RunningStudio server(ServerWithVersion(8), tls);
  ASSERT_EQ(server.BaseUrl().rfind("https://", 0), 0u);
  {
    // The inner scope ends this world before the next one is made, since both use the same folder.
    StudioWorld w(server.BaseUrl(), cert.certFile);
    RunServerCheck(w);
    EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::UPDATE)), 1);
  }
  {
    StudioWorld w(server.BaseUrl());  // the system store does not know this certificate
    RunServerCheck(w);
    EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::UPDATE)), 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(StudioServerCheck, AStudioServerOutageIsNotNoInternet) {
  FakeHttpServer probe;
  probe.On("GET", "/generate_204", [](const ServerRequest&, ServerResponse& res) { res.status = 204; });
  probe.Start();
  // The probe has its own working server while the studio address is dead, which sets an outage
  // apart from a lost connection.
  StudioWorld w(DeadLoopbackUrl(), "", probe.Url("/generate_204"));
  // The settings ask for the popup, so its absence below shows that the outage was not taken for
  // being offline.
  BrixGameConfig config{"Title", "Text", true};
  auto bytes = EncodeBrixGameConfig(config);
  std::ofstream(w.dir / "settings.quillon", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   static_cast<std::streamsize>(bytes.size()));
  RunServerCheck(w);
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::CONNECTION_REQUIRED)), 0);
  EXPECT_EQ(w.LogLines("no internet"), 0);
  EXPECT_EQ(w.LogLines("Studio server: Error"), 1);
}

TEST(StudioServerCheck, AnswerWithEndlessHeadersFailsWithOneLogLine) {
  testsupport::EndlessHeaderServer endless;
  FakeHttpServer probe;
  probe.On("GET", "/generate_204", [](const ServerRequest&, ServerResponse& res) { res.status = 204; });
  probe.Start();
  StudioWorld w(endless.Url("/api"), "", probe.Url("/generate_204"));
  auto start = std::chrono::steady_clock::now();
  RunServerCheck(w);
  // The time limit tells the two ways of failing apart: a client that read on until its timeout
  // would also log one error, but later.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "cut at the cap, not at the timeout";
  // A single connection means the failed request was not tried again.
  EXPECT_EQ(endless.Connections(), 1);
  EXPECT_EQ(w.LogLines("Studio server: Error"), 1);
  EXPECT_EQ(w.LogLines("headers are larger than 16 KiB"), 1);
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::UPDATE)), 0);
}

TEST(StudioServerCheck, RemoteConfigurationDoesNotWaitBehindASilentVersionCheck) {
  FakeHttpServer fake;
  // Atomic because the handler sets them on a server thread while the test reads them.
  std::atomic<bool> versionCheckArrived{false}, versionCheckAnswered{false};
  fake.On("GET", "/api/generate_204", [](const ServerRequest&, ServerResponse& res) { res.status = 204; });
  fake.On("POST", "/api/game-ads", [&](const ServerRequest&, ServerResponse& res) {
    versionCheckArrived = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // silent for the test's purpose
    versionCheckAnswered = true;
    res.status = 500;
  });
  fake.On("GET", "/api/remote-config", [](const ServerRequest&, ServerResponse& res) {
    res.body = R"({"code":200,"data":{"collape_on_off":false}})";
  });
  fake.Start();
  StudioWorld w(fake.Url("/api"));
  // RunServerCheck is not used here, as it would wait for the silent version check to finish.
  w.world->CreateObject("QuillonManager")->AddComponent<QuillonManager>();
  // The fetch may start only once the version check is being held, or there would be nothing for
  // it to wait behind.
  ASSERT_TRUE(w.StepUntil([&] { return versionCheckArrived.load(); }, std::chrono::seconds(5)));
  bool fetched = false;
  w.phone->RemoteConfig().Fetch(0, [&](const engine::services::FetchInfo& info) {
    fetched = true;
    EXPECT_EQ(info.status, engine::services::LastFetchStatus::Success);
  });
  ASSERT_TRUE(w.StepUntil([&] { return fetched; }, std::chrono::seconds(5)));
  // The flag turns true after 1500 ms, before the answer is sent, so a fetch queued behind the
  // version check would find it set.
  EXPECT_FALSE(versionCheckAnswered) << "the remote configuration left only after the version check";
  // Waits for the held answer, so that the handler is finished with the two flags before they go
  // out of scope.
  EXPECT_TRUE(w.Settle());
}

TEST(ConnectionProbes, TheShippedFileNamesAProbePerLanguageAndBadFilesKeepTheBuiltInOnes) {
  ConnectionProbes shipped;
  std::string error;
  ASSERT_TRUE(ConnectionProbes::Load(MR_DATA_DIR, shipped, error)) << error;
  EXPECT_EQ(shipped.For("fa_IR.UTF-8"), shipped.fa);
  EXPECT_EQ(shipped.For("zh-CN"), shipped.zh);
  EXPECT_EQ(shipped.For("en_US.UTF-8"), shipped.fallback);
  for (const std::string* address : {&shipped.fa, &shipped.zh, &shipped.fallback}) {
    engine::services::ParsedUrl u;
    EXPECT_TRUE(HttpClient::ParseUrl(*address, u)) << *address;
    EXPECT_EQ(u.scheme, "https") << *address;
  }

  auto dir = std::filesystem::temp_directory_path() / ("mr_probe_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // In turn: no default, a default over plain http, a number as an address, and an array in place
  // of an object.
  for (const char* text : {R"({"fa":"https://a.example/","zh":"https://b.example/"})",
                           R"({"fa":"https://a.example/","zh":"https://b.example/","default":"http://c.example/"})",
                           R"({"fa":7,"zh":"https://b.example/","default":"https://c.example/"})", "[]"}) {
    std::ofstream(dir / "connection_probe.json") << text;
    ConnectionProbes p;
    EXPECT_FALSE(ConnectionProbes::Load(dir.string(), p, error)) << text;
    // The third file has a valid default, yet the built-in one stays: a single bad entry rejects
    // the whole file.
    EXPECT_EQ(p.fallback, ConnectionProbes{}.fallback) << text;
  }
  std::filesystem::remove_all(dir);

  // One in the save folder overrides the shipped file.
  StudioWorld w(DeadLoopbackUrl());
  std::ofstream(w.dir / "connection_probe.json")
      << R"({"fa":"https://a.example/","zh":"https://b.example/","default":"https://c.example/"})";
  // A second world is needed because the first had its probes set through its options. This one
  // reads the save folder, whose path StudioWorld set for the whole process.
  engine::World other;
  EXPECT_EQ(PhoneServices::Ensure(other).Probes().fallback, "https://c.example/");
}

TEST(StudioServerCheck, ARefusedServerAddressIsOneLogLineAndThenAsIfNoneWereSet) {
  std::vector<std::string> engineLines;
  // Set up before the world, so it also hears lines logged while the services are configured.
  engine::LogSink sink([&](engine::LogLevel, std::string_view line) { engineLines.emplace_back(line); });
  StudioWorld w("http://studio.example/api");
  RunServerCheck(w);
  std::string fetchError;
  w.phone->RemoteConfig().Fetch(0, [&](const engine::services::FetchInfo& info) { fetchError = info.error; });
  ASSERT_TRUE(w.StepUntil([&] { return !fetchError.empty(); }, std::chrono::seconds(2)));
  EXPECT_EQ(fetchError, "no studio server configured");
  std::vector<std::string> all = engineLines;
  all.insert(all.end(), w.log.begin(), w.log.end());
  int mentions = 0;
  // The missing first letter matches "Studio" and "studio" alike, and the || counts a line with
  // both phrases once. Logging the fetch error as well would raise the count to 2.
  for (const std::string& line : all)
    mentions += line.find("tudio server") != std::string::npos || line.find("plain http") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  EXPECT_TRUE(w.phone->BaseUrl().empty());
}
