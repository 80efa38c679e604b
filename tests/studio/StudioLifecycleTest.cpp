// merge-rescue-studio as a process: SIGHUP reloads the configuration (a bad one is refused and the
// old one kept) without dropping connections; SIGTERM drains and exits 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "tests/studio/RawClient.h"

using namespace std::chrono_literals;
using studiotest::RawClient;
using studiotest::Request;

extern char** environ;

namespace {

std::string Config(int versionCode) {
  return R"({"apps": [{"package_name": "com.quillon.mergerescue", "platform_name": "Android", "version_code": )" +
         std::to_string(versionCode) + R"(, "ad_type": "max"}]})";
}

const std::string kAsk = Request("POST", "/api/game-ads",
                                 R"({"package_name":"com.quillon.mergerescue","platform_name":"Android"})");

// The studio server in a process of its own, its standard error read line by line.
struct StudioProcess {
  pid_t pid = -1;
  int err = -1;
  std::string errText;
  int port = 0;

  explicit StudioProcess(const std::string& configPath) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {MR_STUDIO_BIN, "--config", configPath, "--port", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid, MR_STUDIO_BIN, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    err = pipeFds[0];
    std::smatch m;
    std::string line = WaitFor("listening on");
    if (std::regex_search(line, m, std::regex(R"(:(\d+)/api)"))) port = std::stoi(m[1]);
  }
  ~StudioProcess() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    ::close(err);
  }
  // Reads standard error until a whole line holding `text` has come, or 5 s; returns what came.
  std::string WaitFor(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    auto whole = [&] {
      size_t at = errText.find(text);
      return at != std::string::npos && errText.find('\n', at) != std::string::npos;
    };
    while (!whole() && std::chrono::steady_clock::now() < deadline) {
      pollfd p{err, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[512];
      ssize_t n = ::read(err, buf, sizeof buf);
      if (n <= 0) break;
      errText.append(buf, static_cast<size_t>(n));
    }
    return errText;
  }
  // Exit status after a signal, or -1 when it has not ended within 5 s.
  int Exit() {
    for (int i = 0; i < 500; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }
};

std::string VersionIn(const std::string& answer) {
  std::smatch m;
  return std::regex_search(answer, m, std::regex(R"("version_code":(\d+))")) ? m[1].str() : "none";
}

}  // namespace

TEST(StudioProcess, ReloadsOnHangupKeepingConnectionsAndDrainsOnTerm) {
  auto dir = std::filesystem::temp_directory_path() / ("mr_studio_proc_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "server.json").string();
  std::ofstream(path) << Config(7);
  {
    StudioProcess studio(path);
    ASSERT_GT(studio.port, 0) << studio.errText;
    RawClient kept(studio.port);
    kept.Send(kAsk);
    EXPECT_EQ(VersionIn(kept.Read(1s, nullptr, "}}")), "7");

    std::ofstream(path) << Config(9);
    ::kill(studio.pid, SIGHUP);
    studio.WaitFor("configuration reloaded");
    kept.Send(kAsk);
    EXPECT_EQ(VersionIn(kept.Read(1s, nullptr, "}}")), "9") << "the connection kept over the reload answers from the new one";

    std::ofstream(path) << "{\"apps\": 5}";
    ::kill(studio.pid, SIGHUP);
    EXPECT_NE(studio.WaitFor("not reloaded").find("not reloaded, the old one stays"), std::string::npos);
    kept.Send(kAsk);
    EXPECT_EQ(VersionIn(kept.Read(1s, nullptr, "}}")), "9");

    RawClient inFlight(studio.port);
    inFlight.Send(kAsk.substr(0, kAsk.size() - 5));
    std::this_thread::sleep_for(50ms);
    ::kill(studio.pid, SIGTERM);
    studio.WaitFor("draining");
    std::this_thread::sleep_for(50ms);
    inFlight.Send(kAsk.substr(kAsk.size() - 5));
    std::string answer;
    inFlight.TimeToClose(1s, &answer);
    EXPECT_EQ(VersionIn(answer), "9") << "the request in flight was dropped: " << answer;
    EXPECT_EQ(studio.Exit(), 0);
  }
  std::filesystem::remove_all(dir);
}
