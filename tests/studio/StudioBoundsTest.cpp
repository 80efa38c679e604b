// The server's bounds, at small scale: every connection is cut at its deadline or cap, and none of
// that holds anyone else's answer.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "studio/StudioServer.h"
#include "tests/studio/RawClient.h"
#include "tests/support/Resident.h"

using namespace std::chrono_literals;
using studiotest::RawClient;
using studiotest::Request;

namespace {

const char* kConfig =
    R"({"apps": [{"package_name": "com.quillon.mergerescue", "platform_name": "Android", "version_code": 7,
        "ad_type": "max"}], "remote_keys": {"collape_on_off": true}})";

struct Server {
  std::ostringstream log;
  std::unique_ptr<studio::StudioServer> server;
  explicit Server(studio::ServerOptions o = {}, const std::string& json = kConfig) {
    studio::StudioConfig config;
    std::string error;
    EXPECT_TRUE(studio::StudioConfig::Parse(json, config, error)) << error;
    o.port = 0;
    server = std::make_unique<studio::StudioServer>(config, o, &log);
    EXPECT_TRUE(server->Start(error)) << error;
  }
  int Port() const { return server->Port(); }
  // One request on a connection of its own; the answer's status line.
  std::string Ask(const std::string& request, std::chrono::milliseconds limit = 1s) const {
    RawClient c(Port());
    c.Send(request);
    std::string got = c.ReadHead(limit);
    return got.substr(0, got.find("\r\n"));
  }
};

studio::ServerOptions Quick() {
  studio::ServerOptions o;
  o.requestTimeout = 400ms;
  o.idleTimeout = 300ms;
  return o;
}

}  // namespace

TEST(StudioBounds, AnswersAtOnceWithoutWaitingForABodyThatWillNotCome) {
  Server s;
  struct Case {
    std::string request;
    const char* status;
  } cases[] = {
      {Request("GET", "/api/health"), "HTTP/1.1 200 OK"},
      {Request("PUT", "/api/game-ads"), "HTTP/1.1 400 Bad Request"},
      {Request("POST", "/api/game-ads"), "HTTP/1.1 400 Bad Request"},
      {Request("POST", "/api/game-ads", "", "Content-Type: application/json\r\n"), "HTTP/1.1 400 Bad Request"},
      {Request("POST", "/api/game-ads", "", "Content-Length: 100000\r\n"), "HTTP/1.1 400 Bad Request"},
      {Request("GET", "/api/nowhere"), "HTTP/1.1 404 Not Found"},
      {"NOT HTTP AT ALL\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {Request("HEAD", "/api/health"), "HTTP/1.1 200 OK"},
  };
  for (const Case& c : cases) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(s.Ask(c.request), c.status) << c.request;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 300ms) << c.request;
  }
}

TEST(StudioBounds, ASlowClientIsCutAtItsDeadlineAndStarvesNobody) {
  Server s(Quick());
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 16; ++i) {
    slow.push_back(std::make_unique<RawClient>(s.Port()));
    slow.back()->Send("G");
  }
  auto start = std::chrono::steady_clock::now();
  // One byte every 50 ms: never idle, never done.
  const std::string request = Request("GET", "/api/health", "", "X-Slow: " + std::string(200, 's') + "\r\n");
  size_t sent = 1;
  bool cut = false;
  while (!cut && std::chrono::steady_clock::now() - start < 2s) {
    for (auto& c : slow) cut = !c->Send(request.substr(sent % (request.size() - 4), 1)) || cut;
    ++sent;
    EXPECT_EQ(s.Ask(Request("GET", "/api/health"), 200ms), "HTTP/1.1 200 OK") << "a slow client held the others";
    std::this_thread::sleep_for(50ms);
    bool closed = false;
    slow.front()->Read(1ms, &closed);
    cut = cut || closed;
  }
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(cut);
  EXPECT_GE(took, 350ms);
  EXPECT_LT(took, 1000ms) << "cut at 400 ms";
}

TEST(StudioBounds, AHeaderFloodIsRefusedAtTheCapWithFlatMemory) {
  Server s;
  long before = testsupport::ResidentKiB();
  RawClient flood(s.Port());
  flood.Send("GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  const std::string line = "X-Flood: " + std::string(1000, 'f') + "\r\n";
  std::string answer;
  for (int i = 0; i < 4000 && answer.empty(); ++i) {
    if (!flood.Send(line)) break;
    answer = flood.Read(0ms);
  }
  if (answer.empty()) answer = flood.Read(1s);
  EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_NE(answer.find("larger than 16 KiB"), std::string::npos) << answer;
  EXPECT_LT(flood.TimeToClose(3s), 3s) << "the connection stays open";
  EXPECT_LT(testsupport::ResidentKiB() - before, 8 * 1024) << "KiB grown";
  EXPECT_EQ(s.Ask(Request("GET", "/api/health")), "HTTP/1.1 200 OK");
}

TEST(StudioBounds, AFullServerRefusesAtOnceAndIdleConnectionsAreClosed) {
  studio::ServerOptions o;
  o.idleTimeout = 1s;
  o.maxConnections = 3;
  Server s(o);
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<RawClient>(s.Port()));
    held.back()->Send(Request("GET", "/api/health"));  // answered, then idle on keep-alive
    EXPECT_EQ(held.back()->ReadHead().substr(0, 15), "HTTP/1.1 200 OK");
  }
  RawClient extra(s.Port());
  std::string refused;
  EXPECT_LT(extra.TimeToClose(1s, &refused), 500ms) << "a connection past the cap was queued";
  EXPECT_EQ(refused.substr(0, refused.find("\r\n")), "HTTP/1.1 503 Service Unavailable");
  // The idle ones are closed after their second; then there is room again.
  for (auto& c : held) EXPECT_LT(c->TimeToClose(2s), 1500ms);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(s.Ask(Request("GET", "/api/health")), "HTTP/1.1 200 OK");
}

TEST(StudioBounds, DrainFinishesTheRequestInFlightAndTakesNoNewOne) {
  Server s;
  RawClient idle(s.Port());
  idle.Send(Request("GET", "/api/health"));
  ASSERT_EQ(idle.ReadHead().substr(0, 15), "HTTP/1.1 200 OK");
  std::string body = R"({"package_name":"com.quillon.mergerescue","platform_name":"Android"})";
  std::string request = Request("POST", "/api/game-ads", body);
  RawClient inFlight(s.Port());
  inFlight.Send(request.substr(0, request.size() - 10));
  std::this_thread::sleep_for(50ms);

  s.server->Drain();
  EXPECT_LT(idle.TimeToClose(500ms), 200ms) << "an idle connection outlived the drain";
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(RawClient(s.Port()).Connected()) << "a new connection was taken while draining";
  inFlight.Send(request.substr(request.size() - 10));
  std::string answer;
  EXPECT_LT(inFlight.TimeToClose(1s, &answer), 1s);
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"("version_code":7)"), std::string::npos) << answer;
  s.server->Wait();
  EXPECT_EQ(s.server->Connections(), 0);
}

TEST(StudioBounds, WebPagesOfConfiguredOriginsMayCall) {
  std::string config = std::string(kConfig);
  config.insert(config.rfind('}'), R"(, "cors_origins": ["https://play.example"])");
  Server s({}, config);
  struct Case {
    std::string request;
    const char* status;
    bool allowed;
  } cases[] = {
      {Request("GET", "/api/remote-config", "", "Origin: https://play.example\r\n"), "HTTP/1.1 200 OK", true},
      {Request("GET", "/api/remote-config", "", "Origin: https://evil.example\r\n"), "HTTP/1.1 200 OK", false},
      {Request("GET", "/api/remote-config"), "HTTP/1.1 200 OK", false},
      {Request("OPTIONS", "/api/game-ads", "", "Origin: https://play.example\r\n"), "HTTP/1.1 204 No Content", true},
      {Request("OPTIONS", "/api/game-ads", "", "Origin: https://evil.example\r\n"), "HTTP/1.1 400 Bad Request", false},
  };
  for (const Case& c : cases) {
    RawClient client(s.Port());
    client.Send(c.request);
    std::string head = client.ReadHead();
    EXPECT_EQ(head.substr(0, head.find("\r\n")), c.status) << c.request;
    EXPECT_EQ(head.find("Access-Control-Allow-Origin: https://play.example") != std::string::npos, c.allowed) << head;
  }
  studio::StudioConfig bad;
  std::string error;
  EXPECT_FALSE(studio::StudioConfig::Parse(R"({"apps": [], "cors_origins": ["*"]})", bad, error));
}
