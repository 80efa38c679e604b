/*
 * Runs the HTTP client and the service on top of it against real servers on loopback, so timeouts,
 * size limits and certificate checks go through actual sockets. HttpClient::Send blocks and
 * reports a transport failure as status 0 with an error text. HttpService sends in the background
 * and holds each answer until the owner pumps it. Handlers are registered on a LoopbackServer
 * before Start, and its destructor stops and joins the thread.
 */
#include <httplib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <thread>

#include "engine/services/http/HttpClient.h"
#include "engine/services/http/HttpService.h"
#include "tests/support/TestCertificates.h"

using namespace engine::services;
using namespace std::chrono_literals;

namespace {

// An httplib server on an ephemeral loopback port, on its own thread.
struct LoopbackServer {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;

  // Takes the server from outside so that the HTTPS test can pass in an SSLServer.
  explicit LoopbackServer(std::unique_ptr<httplib::Server> s = std::make_unique<httplib::Server>())
      : server(std::move(s)) {}
  // Binding comes first so that the port is known before the thread runs. Waiting for is_running
  // keeps a first request from arriving before the server accepts.
  void Start() {
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LoopbackServer() {
    server->stop();
    if (thread.joinable()) thread.join();
  }
  std::string Url(const std::string& scheme, const std::string& host, const std::string& path) const {
    return scheme + "://" + host + ":" + std::to_string(port) + path;
  }
};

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
  // The brackets are taken off the IPv6 host, the query stays in the path and the fragment is
  // dropped.
  ASSERT_TRUE(HttpClient::ParseUrl("http://[::1]:8080/api/x?y=1#frag", u));
  EXPECT_EQ(u.host, "::1");
  EXPECT_EQ(u.port, 8080);
  EXPECT_EQ(u.path, "/api/x?y=1");
}

TEST(HttpClient, RefusedTimedOutAndOversizedAnswersAreErrors) {
  LoopbackServer s;
  // One byte above the limit of 65536. The /limit handler returns exactly 65536 bytes, which must
  // still be accepted.
  std::string big(64 * 1024 + 1, 'x');
  s.server->Get("/big", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
  s.server->Get("/limit", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(64 * 1024, 'y'), "text/plain");
  });
  s.server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(600ms);
    res.set_content("{}", "application/json");
  });
  s.server->Post("/fail", [](const httplib::Request& req, httplib::Response& res) {
    res.status = 500;
    res.set_content(req.body, "application/json");
  });
  s.Start();

  HttpLimits quick;
  // Far below the 600 ms that /slow sleeps, so a return within 550 ms shows that the client gave
  // up by itself rather than waiting for the answer.
  quick.totalTimeout = 250ms;
  HttpClient client(quick);

  HttpResponse r = client.Send(Get(s.Url("http", "127.0.0.1", "/big")));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find("64 KiB"), std::string::npos) << r.error;
  r = client.Send(Get(s.Url("http", "127.0.0.1", "/limit")));
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.body.size(), 64u * 1024);

  auto start = std::chrono::steady_clock::now();
  r = client.Send(Get(s.Url("http", "127.0.0.1", "/slow")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 550ms);
  EXPECT_NE(r.error.find("no answer"), std::string::npos) << r.error;

  HttpRequest post;
  post.method = "POST";
  post.url = s.Url("http", "127.0.0.1", "/fail");
  post.body = R"({"a":1})";
  // A 500 is still an answer: the error text stays empty and the echoed body is kept. Just Ok()
  // turns false.
  r = client.Send(post);
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.body, post.body);
  EXPECT_FALSE(r.Ok());

  // A port nobody listens on: bind one, close it, call it.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so the system picks a free one and getsockname writes it back into addr.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  start = std::chrono::steady_clock::now();
  r = client.Send(Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/"));
  // The bound lies under the 250 ms timeout, so the failure must come from the refusal itself.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms) << "a refused connection is not a timeout";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.error, "Connection");

  r = client.Send(Get("http://studio.example/api"));
  EXPECT_NE(r.error.find("plain http"), std::string::npos);
}

TEST(HttpClient, HttpsVerifiesTheCertificateAndTheName) {
  auto dir = std::filesystem::temp_directory_path() / ("mr_tls_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // This certificate names both loopback forms, the other names neither, which lets the checks
  // below separate an unknown issuer from a wrong name.
  auto good = testsupport::MakeSelfSignedCertificate(dir.string(), "good", {"localhost"}, {"127.0.0.1"});
  auto other = testsupport::MakeSelfSignedCertificate(dir.string(), "other", {"other.example"}, {});

  auto serve = [](const testsupport::TestCertificate& c) {
    // Returned by pointer because the server thread captures this, so the object has to stay at
    // one address.
    auto s = std::make_unique<LoopbackServer>(
        std::make_unique<httplib::SSLServer>(c.certFile.c_str(), c.keyFile.c_str()));
    s->server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    s->Start();
    return s;
  };
  auto goodServer = serve(good);
  auto otherServer = serve(other);

  HttpClient trusting;
  // A self-signed certificate is its own issuer, so naming it as the CA file is enough to have it
  // accepted.
  trusting.SetCaFile(good.certFile);
  HttpResponse r = trusting.Send(Get(goodServer->Url("https", "127.0.0.1", "/hello")));
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.body, "hi");
  r = trusting.Send(Get(goodServer->Url("https", "localhost", "/hello")));
  EXPECT_TRUE(r.Ok()) << r.error;

  HttpClient systemStore;  // knows nothing of a certificate made a moment ago
  r = systemStore.Send(Get(goodServer->Url("https", "127.0.0.1", "/hello")));
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());

  // This client fails in two different ways: the first server's certificate has the right name but
  // is not in its CA file, the second server's is in the file but carries the wrong name.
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
  LoopbackServer s;
  s.server->Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  s.Start();
  HttpService http;
  // A plain int needs no lock here, since the callback runs on this same thread inside WaitIdle.
  int calls = 0;
  std::thread::id where;
  http.Send(Get(s.Url("http", "127.0.0.1", "/ok")), [&](const HttpResponse& r) {
    ++calls;
    where = std::this_thread::get_id();
    EXPECT_EQ(r.status, 200);
  });
  // A request counts as pending from the moment of Send until its callback has run, not just until
  // the answer is in.
  EXPECT_EQ(http.Pending(), 1);
  std::this_thread::sleep_for(100ms);  // the answer is in, but nobody pumped
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(http.WaitIdle(2s));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_EQ(http.Pending(), 0);
}

TEST(HttpService, ClosingDoesNotWaitForASlowServer) {
  LoopbackServer s;
  s.server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(700ms);
    res.set_content("{}", "application/json");
  });
  s.Start();
  auto start = std::chrono::steady_clock::now();
  {
    // The service is destroyed at the end of this block with its request still open. The handler
    // sleeps 700 ms, so staying under 500 ms in total shows that the destructor did not wait for
    // it. The server's own shutdown comes after the measurement.
    HttpService http;
    bool called = false;
    http.Send(Get(s.Url("http", "127.0.0.1", "/slow")), [&](const HttpResponse&) { called = true; });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(called);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}
