/*
 * Checks the blocking HTTP client and the callback-based service against servers started inside
 * the test process. Each server gets its routes through On before Start, and its Url gives the
 * address a request is built from. A failed exchange shows as status 0 with text in error, while
 * an HTTP error status is an ordinary answer with an empty error. Several tests bound the elapsed
 * time to prove which path ended a call, so the sleeps in the handlers and the client's limits
 * must stay well apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/services/http/HttpClient.h"
#include "engine/services/http/HttpService.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/Resident.h"

using namespace engine::services;
using namespace std::chrono_literals;
using testsupport::FakeHttpServer;
using studio::ServerRequest;
using studio::ServerResponse;

namespace {

// Sets the url alone, so every caller relies on the default method reaching the routes registered
// as GET.
HttpRequest Get(const std::string& url) {
  HttpRequest r;
  r.url = url;
  return r;
}

}  // namespace

TEST(HttpClient, TalksPlainHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"http://127.0.0.1:8787/api", true},  {"http://127.9.9.9/", true},       {"http://localhost:1", true},
      {"http://[::1]:8080/x", true},        {"https://studio.example/api", true},
      {"http://studio.example/api", false}, {"http://10.0.0.1/", false},        {"http://[::ffff:10.0.0.1]/", false},
      {"ftp://127.0.0.1/", false},          {"http://user@127.0.0.1/", false},  {"http://127.0.0.1:99999/", false},
      {"http://127.0.0.1/a b", false},      {"127.0.0.1:80", false},            {"http:///path", false},
  };
  for (const Case& c : cases) {
    ParsedUrl u;
    EXPECT_EQ(HttpClient::ParseUrl(c.url, u), c.allowed) << c.url;
  }
  ParsedUrl u;
  // The host comes back without its brackets, the query stays in the path, and the fragment is
  // dropped because it is not part of what goes to a server.
  ASSERT_TRUE(HttpClient::ParseUrl("http://[::1]:8080/api/x?y=1#frag", u));
  EXPECT_EQ(u.host, "::1");
  EXPECT_EQ(u.port, 8080);
  EXPECT_EQ(u.path, "/api/x?y=1");
}

TEST(HttpClient, RefusedTimedOutAndOversizedAnswersAreErrors) {
  FakeHttpServer s;
  // 65537 bytes here and 65536 in the next route pin the cap from both sides: exactly 64 KiB is
  // still accepted.
  s.On("GET", "/big", [](const ServerRequest&, ServerResponse& res) { res.body = std::string(64 * 1024 + 1, 'x'); });
  s.On("GET", "/limit", [](const ServerRequest&, ServerResponse& res) { res.body = std::string(64 * 1024, 'y'); });
  s.On("GET", "/slow", [](const ServerRequest&, ServerResponse& res) {
    std::this_thread::sleep_for(600ms);
    res.body = "{}";
  });
  s.On("POST", "/fail", [](const ServerRequest& req, ServerResponse& res) {
    res.status = 500;
    res.body = req.body;
  });
  s.Start();

  HttpLimits quick;
  // Must stay below the 600 ms sleep of the slow handler. The 550 ms bound further down then
  // passes only if the client gave up by itself.
  quick.totalTimeout = 250ms;
  HttpClient client(quick);

  HttpResponse r = client.Send(Get(s.Url("/big")));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("64 KiB"), std::string::npos) << r.error;
  r = client.Send(Get(s.Url("/limit")));
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.body.size(), 64u * 1024);

  auto start = std::chrono::steady_clock::now();
  r = client.Send(Get(s.Url("/slow")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 550ms);
  EXPECT_NE(r.error.find("no answer"), std::string::npos) << r.error;

  HttpRequest post;
  post.method = "POST";
  post.url = s.Url("/fail");
  post.body = R"({"a":1})";
  r = client.Send(post);
  // A 500 is a completed exchange: error stays empty and the status and body come through, yet
  // Ok() is false.
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.body, post.body);
  EXPECT_FALSE(r.Ok());

  start = std::chrono::steady_clock::now();
  // Nothing answers at this address. The 200 ms bound lies under the 250 ms total timeout, so
  // waiting the timeout out would fail the test.
  r = client.Send(Get(testsupport::DeadLoopbackAddress() + "/"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms) << "a refused connection is not a timeout";
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("cannot be reached"), std::string::npos) << r.error;

  // Send applies the same rule as ParseUrl and reports the refusal as error text.
  r = client.Send(Get("http://studio.example/api"));
  EXPECT_NE(r.error.find("plain http"), std::string::npos);
}

TEST(HttpClient, HttpsVerifiesTheCertificateAndTheName) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("mr_tls_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto good = testsupport::MakeSelfSignedCertificate(dir.string(), "good", {"localhost"}, {"127.0.0.1"});
  auto other = testsupport::MakeSelfSignedCertificate(dir.string(), "other", {"other.example"}, {});

  // Returns the server by unique_ptr so that it keeps running for the rest of the test.
  auto serve = [](const testsupport::TestCertificate& c) {
    auto s = std::make_unique<FakeHttpServer>(c.certFile, c.keyFile);
    s->On("GET", "/hello", [](const ServerRequest&, ServerResponse& res) { res.body = "hi"; });
    s->Start();
    return s;
  };
  auto goodServer = serve(good);
  auto otherServer = serve(other);

  HttpClient trusting;
  trusting.SetCaFile(good.certFile);
  // Asked once by address and once by name, because the certificate lists them as separate
  // entries.
  HttpResponse r = trusting.Send(Get(goodServer->Url("https", "127.0.0.1", "/hello")));
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.body, "hi");
  r = trusting.Send(Get(goodServer->Url("https", "localhost", "/hello")));
  EXPECT_TRUE(r.Ok()) << r.error;

  HttpClient systemStore;  // knows nothing of a certificate made a moment ago
  r = systemStore.Send(Get(goodServer->Url("https", "127.0.0.1", "/hello")));
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());

  // Separates the two checks: the first request meets an issuer it does not trust, the second a
  // trusted certificate with the wrong name.
  HttpClient trustsOther;
  trustsOther.SetCaFile(other.certFile);
  r = trustsOther.Send(Get(goodServer->Url("https", "127.0.0.1", "/hello")));
  EXPECT_EQ(r.status, 0) << "an untrusted certificate was accepted";
  // Trusted, but it does not name 127.0.0.1.
  r = trustsOther.Send(Get(otherServer->Url("https", "127.0.0.1", "/hello")));
  EXPECT_EQ(r.status, 0) << "a certificate for another name was accepted";
  EXPECT_FALSE(r.error.empty());

  std::filesystem::remove_all(dir);
}

TEST(HttpService, AnswersArriveOnlyOnTheThreadThatPumps) {
  FakeHttpServer s;
  s.On("GET", "/ok", [](const ServerRequest&, ServerResponse& res) { res.body = "{}"; });
  s.Start();
  HttpService http;
  int calls = 0;
  std::thread::id where;
  http.Send(Get(s.Url("/ok")), [&](const HttpResponse& r) {
    ++calls;
    where = std::this_thread::get_id();
    EXPECT_EQ(r.status, 200);
  });
  // Holds even if the answer has already come in, since a request stays pending until its callback
  // has run.
  EXPECT_EQ(http.Pending(), 1);
  std::this_thread::sleep_for(100ms);  // the answer is in, but nobody pumped
  EXPECT_EQ(calls, 0);
  // Waiting also pumps, so the callback runs inside this call and the plain counters need no lock.
  ASSERT_TRUE(http.WaitIdle(2s));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_EQ(http.Pending(), 0);
}

TEST(HttpService, ClosingDoesNotWaitForASlowServer) {
  FakeHttpServer s;
  s.On("GET", "/slow", [](const ServerRequest&, ServerResponse& res) {
    std::this_thread::sleep_for(700ms);
    res.body = "{}";
  });
  s.Start();
  auto start = std::chrono::steady_clock::now();
  {
    HttpService http;
    bool called = false;
    http.Send(Get(s.Url("/slow")), [&](const HttpResponse&) { called = true; });
    // Lets the request get under way, so that the service is destroyed in the middle of it. About
    // 650 ms of the handler's sleep then remain, well past the 500 ms bound.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(called);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

TEST(HttpClient, AnswerWithEndlessHeadersFailsAtTheCapWithFlatMemory) {
  testsupport::EndlessHeaderServer endless;
  long before = testsupport::ResidentKiB();
  auto start = std::chrono::steady_clock::now();
  HttpResponse r = HttpClient{}.Send(Get(endless.Url("/api/game-ads")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "cut at the cap, not at the timeout";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.error, "the answer's headers are larger than 16 KiB");
  // The helper counts in KiB, so the bound is 16 MiB.
  EXPECT_LT(testsupport::ResidentKiB() - before, 16 * 1024) << "KiB grown";
}

TEST(HttpService, RequestsRunSideBySide) {
  FakeHttpServer s;
  s.On("GET", "/silent", [](const ServerRequest&, ServerResponse& res) {
    std::this_thread::sleep_for(800ms);
    res.body = "{}";
  });
  s.On("GET", "/quick", [](const ServerRequest&, ServerResponse& res) { res.body = "{}"; });
  s.Start();
  HttpService http;
  std::vector<std::string> order;
  // Sent first on purpose: run one after the other, the requests would log "silent" before
  // "quick".
  http.Send(Get(s.Url("/silent")), [&](const HttpResponse&) { order.push_back("silent"); });
  http.Send(Get(s.Url("/quick")), [&](const HttpResponse& r) {
    EXPECT_TRUE(r.Ok()) << r.error;
    order.push_back("quick");
  });
  ASSERT_TRUE(http.WaitIdle(5s));
  EXPECT_EQ(order, (std::vector<std::string>{"quick", "silent"})) << "the quick request waited behind the silent one";
}

TEST(HttpClient, TakesTheProxyVariablesButNeverForThisMachine) {
  FakeHttpServer proxy;
  // Atomic because the handler runs while this thread is blocked in Send.
  std::atomic<int> tunnels{0};
  proxy.On("CONNECT", "studio.example:443", [&](const ServerRequest&, ServerResponse& res) {
    ++tunnels;
    // Refusing the tunnel ends the https request at the local proxy. The 403 belongs to the proxy,
    // so the response keeps status 0.
    res.status = 403;
  });
  FakeHttpServer direct;
  direct.On("GET", "/ok", [](const ServerRequest&, ServerResponse& res) { res.body = "{}"; });
  proxy.Start();
  direct.Start();
  std::string proxyUrl = proxy.Url("");
  // http_proxy is set too, so the loopback request has a proxy it must pass by. The no_proxy
  // variables are cleared so that an inherited exemption cannot decide the result.
  for (const char* var : {"https_proxy", "http_proxy"}) ::setenv(var, proxyUrl.c_str(), 1);
  ::unsetenv("no_proxy");
  ::unsetenv("NO_PROXY");
  HttpResponse viaProxy = HttpClient{}.Send(Get("https://studio.example/api/game-ads"));
  HttpResponse local = HttpClient{}.Send(Get(direct.Url("/ok")));
  // The environment belongs to the whole process, so the variables go before later tests can see
  // them.
  for (const char* var : {"https_proxy", "http_proxy"}) ::unsetenv(var);
  EXPECT_EQ(tunnels, 1) << viaProxy.error;
  EXPECT_EQ(viaProxy.status, 0);
  EXPECT_TRUE(local.Ok()) << local.error;
}
