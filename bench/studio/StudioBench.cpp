// The studio server against nginx on this machine, in one run (wrk and nginx from Debian):
//  1. wrk at 1,000 connections against each, the same answer (nginx serves it as a static file):
//     requests/s, p50 and p99, the ratio;
//  2. the studio server under wrk's load again while 200 slowloris clients, 10,000 idle connections and
//     one endless-header client attack it, and a probe client asks every 10 ms on a fresh connection:
//     the probe's p50/p99 and the server's peak memory.
// Everything talks to loopback only, for a bounded time. Checks that every answer was right; prints
// the goals (>= 0.5x nginx, p99 <= 20 ms, probe p99 <= 50 ms, peak RSS <= 100 MB) as met or missed.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char* kConfig = R"({"apps": [{"package_name": "com.quillon.mergerescue", "platform_name": "Android",
  "version_code": 7, "ad_type": "max"}], "remote_keys": {"collape_on_off": true}})";
const std::string kAnswer = R"({"code":200,"data":{"collape_on_off":true}})";

struct Options {
  int threads = 4;
  int connections = 1000;
  int seconds = 5;
  int runs = 3;
  int idle = 10000;
  int slowloris = 200;
  std::string server = MR_STUDIO_BIN;
};

bool Which(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

pid_t Spawn(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_addopen(&a, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&a, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (auto& s : copy) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, copy[0].c_str(), &a, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&a);
  return pid;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// `from`: the last byte of a 127.0.0.x source address, 0 for the system's choice. The attackers come from
// addresses of their own, so their churn cannot use up the ports wrk and the probe connect from.
int Connect(int port, bool blocking, int from = 0) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
  if (fd < 0) return -1;
  if (from) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
    sockaddr_in src{};
    src.sin_family = AF_INET;
    src.sin_addr.s_addr = htonl(0x7F000000u | static_cast<uint32_t>(from));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0) {
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WaitPort(int port, std::chrono::milliseconds limit) {
  auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    int fd = Connect(port, true);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

long PeakRssKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

double ToMs(const std::string& number, const std::string& unit) {
  double v = std::stod(number);
  return unit == "us" ? v / 1000 : unit == "s" ? v * 1000 : v;
}

struct WrkResult {
  double rps = 0, p50 = 0, p99 = 0;
  long requests = 0, bad = 0;  // non-2xx answers and socket errors
  bool parsed = false;
};

WrkResult RunWrk(const Options& o, const std::string& url, int seconds, const std::string& dir) {
  std::string out = dir + "/wrk.out";
  pid_t pid = Spawn({"/usr/bin/wrk", "-t" + std::to_string(o.threads), "-c" + std::to_string(o.connections),
                     "-d" + std::to_string(seconds) + "s", "--latency", "--timeout", "5s", url},
                    out, dir + "/wrk.err");
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::string text = ReadFile(out);
  WrkResult r;
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"(Requests/sec:\s+([\d.]+))"))) r.rps = std::stod(m[1]);
  if (std::regex_search(text, m, std::regex(R"(\n\s+50%\s+([\d.]+)(us|ms|s)\b)"))) r.p50 = ToMs(m[1], m[2]);
  if (std::regex_search(text, m, std::regex(R"(\n\s+99%\s+([\d.]+)(us|ms|s)\b)"))) r.p99 = ToMs(m[1], m[2]);
  if (std::regex_search(text, m, std::regex(R"((\d+) requests in)"))) r.requests = std::stol(m[1]);
  if (std::regex_search(text, m, std::regex(R"(Non-2xx or 3xx responses:\s+(\d+))"))) r.bad += std::stol(m[1]);
  if (std::regex_search(text, m, std::regex(R"(Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+))")))
    r.bad += std::stol(m[1]) + std::stol(m[2]) + std::stol(m[3]) + std::stol(m[4]);
  r.parsed = r.rps > 0 && r.requests > 0;
  if (!r.parsed) std::fprintf(stderr, "wrk said:\n%s%s\n", text.c_str(), ReadFile(dir + "/wrk.err").c_str());
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Holds the hostile clients open on one epoll loop; every connection the server cuts is opened again.
class Attackers {
 public:
  Attackers(int port, int idle, int slowloris) : port_(port) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    for (int i = 0; i < idle; ++i) kinds_.push_back(Kind::Idle);
    for (int i = 0; i < slowloris; ++i) kinds_.push_back(Kind::Slow);
    kinds_.push_back(Kind::Flood);
    fds_.assign(kinds_.size(), -1);
    thread_ = std::thread([this] { Run(); });
  }
  ~Attackers() {
    stop_ = true;
    thread_.join();
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
    ::close(epoll_);
  }
  int Open() const { return open_; }
  long Cut(int kind) const { return cut_[kind]; }
  long long FloodBytes() const { return floodBytes_; }
  enum Kind { Idle = 0, Slow = 1, Flood = 2 };

 private:
  void Reopen(size_t i) {
    if (fds_[i] >= 0) {
      ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fds_[i], nullptr);
      ::close(fds_[i]);
      --open_;
    }
    fds_[i] = Connect(port_, false, 2 + static_cast<int>(i % 8));
    if (fds_[i] < 0) return;  // tried again on a later round
    ++open_;
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP | (kinds_[i] == Kind::Flood ? EPOLLOUT : 0u);
    ev.data.u64 = i;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fds_[i], &ev);
    sent_[i] = 0;
  }
  void Run() {
    sent_.assign(kinds_.size(), 0);
    const std::string slowText = "GET /api/remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(4096, 's');
    const std::string floodHead = "GET /api/remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string floodLine = "X-Flood: " + std::string(1000, 'f') + "\r\n";
    // Open in batches so the listen queue is not flooded all at once; what failed to open is tried again.
    size_t cursor = 0;
    auto nextTick = Clock::now();
    std::vector<epoll_event> events(1024);
    char sink[16384];
    while (!stop_) {
      for (int k = 0, looked = 0; k < 500 && looked < static_cast<int>(fds_.size()); ++looked) {
        size_t i = cursor++ % fds_.size();
        if (fds_[i] < 0) {
          Reopen(i);
          ++k;
        }
      }
      if (Clock::now() >= nextTick) {  // slowloris: one byte a second each
        nextTick += 1s;
        for (size_t i = 0; i < fds_.size(); ++i) {
          if (kinds_[i] != Kind::Slow || fds_[i] < 0) continue;
          char c = slowText[sent_[i]++ % slowText.size()];
          if (::send(fds_[i], &c, 1, MSG_NOSIGNAL) != 1 && errno != EAGAIN) {
            ++cut_[Kind::Slow];
            Reopen(i);
          }
        }
      }
      int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 20);
      for (int e = 0; e < n; ++e) {
        size_t i = events[e].data.u64;
        int fd = fds_[i];
        if (fd < 0) continue;
        bool gone = events[e].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR);
        if (!gone && (events[e].events & EPOLLIN)) gone = ::recv(fd, sink, sizeof sink, 0) <= 0 && errno != EAGAIN;
        if (!gone && kinds_[i] == Kind::Flood && (events[e].events & EPOLLOUT)) {
          const std::string& chunk = sent_[i] == 0 ? floodHead : floodLine;
          ssize_t k = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
          if (k > 0) {
            floodBytes_ += k;
            ++sent_[i];
          } else if (errno != EAGAIN) {
            gone = true;
          }
        }
        if (gone) {
          ++cut_[kinds_[i]];
          Reopen(i);
        }
      }
    }
  }

  int port_;
  int epoll_ = -1;
  std::vector<Kind> kinds_;
  std::vector<int> fds_;
  std::vector<size_t> sent_;
  std::atomic<bool> stop_{false};
  std::atomic<int> open_{0};
  std::atomic<long> cut_[3] = {0, 0, 0};
  std::atomic<long long> floodBytes_{0};
  std::thread thread_;
};

// Asks GET /api/health on a fresh connection every 10 ms; a wrong or missing answer in 1 s is a failure.
class Probe {
 public:
  explicit Probe(int port) : port_(port), thread_([this] { Run(); }) {}
  ~Probe() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  const std::vector<double>& Latencies() const { return ms_; }
  int Failures() const { return failures_; }

 private:
  void Run() {
    const std::string ask = "GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    while (!stop_) {
      auto start = Clock::now();
      std::string got;
      int fd = Connect(port_, true);
      bool ok = fd >= 0 && ::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(ask.size());
      while (ok && Clock::now() - start < 1s) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[1024];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
      }
      if (fd >= 0) ::close(fd);
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (got.rfind("HTTP/1.1 200 OK", 0) == 0 && got.find(R"({"code":200})") != std::string::npos) {
        ms_.push_back(ms);
      } else {
        ++failures_;
        ms_.push_back(1000);
      }
      std::this_thread::sleep_until(start + 10ms);
    }
  }
  int port_;
  std::atomic<bool> stop_{false};
  std::vector<double> ms_;
  int failures_ = 0;
  std::thread thread_;
};

void RaiseDescriptorLimit(int wanted) {
  rlimit r{};
  getrlimit(RLIMIT_NOFILE, &r);
  r.rlim_cur = std::min<rlim_t>(r.rlim_max, static_cast<rlim_t>(wanted));
  setrlimit(RLIMIT_NOFILE, &r);
  getrlimit(RLIMIT_NOFILE, &r);
  if (r.rlim_cur < static_cast<rlim_t>(wanted))
    std::printf("note: the descriptor limit is %lu, under the %d this run wants; raise the hard limit (ulimit -Hn)\n",
                static_cast<unsigned long>(r.rlim_cur), wanted);
}

const char* Goal(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    int v = std::atoi(argv[i + 1]);
    if (k == "--server") o.server = argv[i + 1];
    else if (k == "--threads") o.threads = v;
    else if (k == "--connections") o.connections = v;
    else if (k == "--seconds") o.seconds = v;
    else if (k == "--runs") o.runs = v;
    else if (k == "--idle") o.idle = v;
    else if (k == "--slowloris") o.slowloris = v;
    else {
      std::fprintf(stderr, "usage: studio_bench [--threads N] [--connections N] [--seconds S] [--runs N] [--idle N] [--slowloris N] [--server PATH]\n");
      return 2;
    }
  }
  if ((argc - 1) % 2) return 2;
  for (const char* tool : {"/usr/bin/wrk", "/usr/sbin/nginx"})
    if (!Which(tool)) {
      std::fprintf(stderr, "studio_bench needs %s: apt-get install wrk nginx-light (or tools/bootstrap --bench)\n", tool);
      return 2;
    }
  std::signal(SIGPIPE, SIG_IGN);
  RaiseDescriptorLimit(o.idle + o.slowloris + o.connections * 2 + 2048);

  char tmpl[] = "/tmp/mr_studio_bench_XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  std::filesystem::permissions(dir, std::filesystem::perms::all & ~std::filesystem::perms::group_write &
                                        ~std::filesystem::perms::others_write);
  std::filesystem::create_directories(dir + "/www/api");
  std::ofstream(dir + "/www/api/remote-config") << kAnswer;
  std::ofstream(dir + "/server.json") << kConfig;

  int nginxPort = FreePort();
  std::ofstream(dir + "/nginx.conf")
      << "worker_processes " << o.threads << ";\n"
      << "daemon off;\npid " << dir << "/nginx.pid;\nerror_log " << dir << "/nginx.error.log;\n"
      << "worker_rlimit_nofile 65536;\nevents { worker_connections 65536; }\n"
      << "http {\n  access_log " << dir << "/nginx.access.log;\n  default_type application/json;\n"
      << "  client_body_temp_path " << dir << "/tmp_body;\n  proxy_temp_path " << dir << "/tmp_proxy;\n"
      << "  fastcgi_temp_path " << dir << "/tmp_fcgi;\n  uwsgi_temp_path " << dir << "/tmp_uwsgi;\n"
      << "  scgi_temp_path " << dir << "/tmp_scgi;\n"
      << "  server {\n    listen 127.0.0.1:" << nginxPort << " backlog=4096;\n    root " << dir << "/www;\n  }\n}\n";
  int studioPort = FreePort();
  pid_t studio = Spawn({o.server, "--config", dir + "/server.json", "--port", std::to_string(studioPort),
                        "--threads", std::to_string(o.threads), "--log",
                        dir + "/studio.log"},
                       "/dev/null", dir + "/studio.err");
  pid_t nginx = Spawn({"/usr/sbin/nginx", "-c", dir + "/nginx.conf", "-p", dir}, "/dev/null", dir + "/nginx.err");
  // True when the studio server drained and exited 0 on SIGTERM.
  auto cleanup = [&] {
    int studioStatus = -1;
    for (pid_t p : {studio, nginx})
      if (p > 0) {
        ::kill(p, SIGTERM);
        int status = 0;
        ::waitpid(p, &status, 0);
        if (p == studio) studioStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
    if (studioStatus != 0) {
      std::string err = ReadFile(dir + "/studio.err");
      std::printf("the studio server ended with %d:\n%s\n", studioStatus,
                  err.substr(err.size() > 4000 ? err.size() - 4000 : 0).c_str());
    }
    std::filesystem::remove_all(dir);
    return studioStatus == 0;
  };
  if (!WaitPort(studioPort, 5s) || !WaitPort(nginxPort, 5s)) {
    std::fprintf(stderr, "a server did not start:\n%s%s%s\n", ReadFile(dir + "/studio.err").c_str(),
                 ReadFile(dir + "/nginx.err").c_str(), ReadFile(dir + "/nginx.error.log").c_str());
    cleanup();
    return 1;
  }
  std::string load = ReadFile("/proc/loadavg");
  std::printf("studio_bench: %d threads each, wrk %d threads at %d connections, %d runs of %d s; load %s",
              o.threads, o.threads, o.connections, o.runs, o.seconds, load.c_str());

  const std::string studioUrl = "http://127.0.0.1:" + std::to_string(studioPort) + "/api/remote-config";
  const std::string nginxUrl = "http://127.0.0.1:" + std::to_string(nginxPort) + "/api/remote-config";
  bool right = true;
  std::vector<double> rps[2], p50[2], p99[2];
  for (int run = 0; run < o.runs; ++run)
    for (int which = 0; which < 2; ++which) {
      WrkResult r = RunWrk(o, which == 0 ? studioUrl : nginxUrl, o.seconds, dir);
      if (!r.parsed || r.bad > 0) {
        std::printf("%s: %ld bad answers or socket errors in %ld requests\n", which == 0 ? "studio" : "nginx", r.bad,
                    r.requests);
        right = right && which == 1;  // nginx's faults are not ours to check, only reported
      }
      rps[which].push_back(r.rps);
      p50[which].push_back(r.p50);
      p99[which].push_back(r.p99);
    }
  double ratio = Median(rps[1]) > 0 ? Median(rps[0]) / Median(rps[1]) : 0;
  std::printf("\n%-8s %12s %10s %10s   (medians of %d runs)\n", "", "requests/s", "p50 ms", "p99 ms", o.runs);
  std::printf("%-8s %12.0f %10.2f %10.2f\n", "studio", Median(rps[0]), Median(p50[0]), Median(p99[0]));
  std::printf("%-8s %12.0f %10.2f %10.2f\n", "nginx", Median(rps[1]), Median(p50[1]), Median(p99[1]));
  std::printf("ratio    %.2fx nginx (goal >= 0.5: %s), studio p99 goal <= 20 ms: %s\n", ratio, Goal(ratio >= 0.5),
              Goal(Median(p99[0]) <= 20));

  // Under attack, with wrk's load on top.
  std::printf("\nunder attack: %d idle connections, %d slowloris, 1 endless-header client, wrk at %d connections, "
              "a probe every 10 ms\n", o.idle, o.slowloris, o.connections);
  WrkResult loaded;
  std::vector<double> probeMs;
  int probeFailures = 0;
  {
    Attackers a(studioPort, o.idle, o.slowloris);
    auto settle = Clock::now() + 5s;
    while (a.Open() < o.idle + o.slowloris && Clock::now() < settle) std::this_thread::sleep_for(50ms);
    std::printf("attackers open: %d\n", a.Open());
    Probe probe(studioPort);
    loaded = RunWrk(o, studioUrl, std::max(o.seconds, 10), dir);
    probe.Stop();
    probeMs = probe.Latencies();
    probeFailures = probe.Failures();
    std::printf("attackers cut by the server: idle %ld, slowloris %ld, endless header %ld (%.1f MB sent)\n",
                a.Cut(Attackers::Idle), a.Cut(Attackers::Slow), a.Cut(Attackers::Flood), a.FloodBytes() / 1e6);
  }
  long peak = PeakRssKiB(studio);
  double probe99 = Percentile(probeMs, 0.99);
  std::printf("wrk      %12.0f req/s, p50 %.2f ms, p99 %.2f ms, %ld bad answers or socket errors\n", loaded.rps,
              loaded.p50, loaded.p99, loaded.bad);
  std::printf("probe    %zu asked, %d unanswered, p50 %.2f ms, p99 %.2f ms, max %.2f ms (goal p99 <= 50 ms: %s)\n",
              probeMs.size(), probeFailures, Percentile(probeMs, 0.5), probe99,
              probeMs.empty() ? 0.0 : *std::max_element(probeMs.begin(), probeMs.end()), Goal(probe99 <= 50));
  std::printf("studio peak RSS %.1f MB (goal <= 100 MB: %s)\n", peak / 1024.0, Goal(peak > 0 && peak <= 100 * 1024));
  if (probeFailures > 0 || probeMs.empty() || !loaded.parsed || loaded.bad > 0) right = false;
  if (!cleanup()) right = false;
  if (!right) {
    std::printf("FAILED: the studio server gave wrong or no answers\n");
    return 1;
  }
  return 0;
}
