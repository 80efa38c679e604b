// merge-rescue-studio: serves the game's version check and remote configuration.
// SIGTERM or SIGINT: stop accepting, finish what is in flight, exit 0. SIGHUP: read the configuration
// again; a bad one is refused with a line on standard error and the old one kept.
#include <pthread.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>

#include "studio/StudioServer.h"

namespace {

// Every connection is a descriptor: take the hard limit, and keep the cap within it.
int RaiseDescriptorLimit() {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) != 0) return 1024;
  if (r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    // The result is not checked: the limit is read back instead, so the cap follows what is really
    // in force.
    setrlimit(RLIMIT_NOFILE, &r);
    getrlimit(RLIMIT_NOFILE, &r);
  }
  // An unlimited value does not fit an int, so it is cut to 2^30 before the cast.
  return r.rlim_cur > 1 << 30 ? 1 << 30 : static_cast<int>(r.rlim_cur);
}

}  // namespace

// Exit codes: 0 after a drain and for --help or --version, 1 when the server cannot bind, 2 for a
// bad command line, configuration or log file.
int main(int argc, char** argv) {
  std::string configPath, logPath;
  studio::ServerOptions opt;
  // Plain ints for the parser to fill; starting them from the options keeps the defaults, 5000 and
  // 3000, in one place and shows them in the help.
  int requestTimeoutMs = static_cast<int>(opt.requestTimeout.count());
  int idleTimeoutMs = static_cast<int>(opt.idleTimeout.count());
  CLI::App cli{"Merge Rescue studio server"};
  cli.set_version_flag("--version", "merge-rescue-studio " MR_VERSION);
  cli.add_option("--config", configPath, "JSON file of apps (version code, ad type) and remote keys")->required();
  cli.add_option("--host", opt.host, "Address to listen on")->capture_default_str();
  cli.add_option("--port", opt.port, "Port (0: any free port)")->check(CLI::Range(0, 65535))->capture_default_str();
  cli.add_option("--base", opt.basePath, "Base path of the interface")->capture_default_str();
  auto* cert = cli.add_option("--cert", opt.certFile, "TLS certificate (PEM): serve HTTPS")->check(CLI::ExistingFile);
  auto* key = cli.add_option("--key", opt.keyFile, "TLS private key (PEM)")->check(CLI::ExistingFile);
  cert->needs(key);
  key->needs(cert);
  cli.add_option("--log", logPath, "Append the request log (JSON lines) here instead of standard output");
  cli.add_option("--threads", opt.threads, "Serving threads")->check(CLI::Range(1, 256))->capture_default_str();
  cli.add_option("--max-connections", opt.maxConnections, "Connections held at once; more are refused")
      ->check(CLI::Range(1, 1 << 24))
      ->capture_default_str();
  cli.add_option("--request-timeout-ms", requestTimeoutMs, "Time for one whole request, headers and body")
      ->check(CLI::Range(100, 600000))
      ->capture_default_str();
  cli.add_option("--idle-timeout-ms", idleTimeoutMs, "Time a connection may wait between requests")
      ->check(CLI::Range(100, 600000))
      ->capture_default_str();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help, the version or the error; it returns 0 for the first two, and its
    // other codes all become 2.
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  opt.requestTimeout = std::chrono::milliseconds(requestTimeoutMs);
  opt.idleTimeout = std::chrono::milliseconds(idleTimeoutMs);
  studio::StudioConfig config;
  std::string error;
  if (!studio::StudioConfig::Load(configPath, config, error)) {
    std::cerr << error << '\n';
    return 2;
  }
  // Declared before the server, so it outlives it: the server's destructor still flushes request
  // lines into this stream.
  std::ofstream logFile;
  std::ostream* log = &std::cout;
  if (!logPath.empty()) {
    logFile.open(logPath, std::ios::app);
    if (!logFile) {
      std::cerr << "cannot open " << logPath << '\n';
      return 2;
    }
    log = &logFile;
  }
  int descriptors = RaiseDescriptorLimit();
  // A limit of 4096 brings the default 20000 down to 4032; a limit of 64 or less would leave
  // nothing, so at least one connection is kept.
  if (opt.maxConnections > descriptors - 64) {
    opt.maxConnections = std::max(1, descriptors - 64);
    std::cerr << "merge-rescue-studio: at most " << opt.maxConnections << " connections (descriptor limit)\n";
  }

  // The signals are taken by this thread alone, with sigwait, before any server thread exists.
  sigset_t signals;
  sigemptyset(&signals);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, s);
  // New threads inherit this mask, including the log writer that the server's constructor starts;
  // in a thread left unblocked, the default action could end the process before sigwait sees the
  // signal.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // A write to a closed pipe or socket then fails with an error instead of killing the process.
  std::signal(SIGPIPE, SIG_IGN);

  studio::StudioServer server(std::move(config), opt, log);
  if (!server.Bind(error)) {
    std::cerr << error << '\n';
    return 1;
  }
  server.Run();
  std::cerr << "merge-rescue-studio: listening on " << server.BaseUrl() << std::endl;
  for (;;) {
    int sig = 0;
    if (sigwait(&signals, &sig) != 0) continue;
    if (sig == SIGHUP) {
      // Loaded into an object of its own, because Parse empties its target before checking the
      // entries.
      studio::StudioConfig fresh;
      if (studio::StudioConfig::Load(configPath, fresh, error)) {
        server.Reload(std::move(fresh));
        std::cerr << "merge-rescue-studio: configuration reloaded" << std::endl;
      } else {
        std::cerr << "merge-rescue-studio: configuration not reloaded, the old one stays (" << error << ")" << std::endl;
      }
      continue;
    }
    std::cerr << "merge-rescue-studio: draining" << std::endl;
    // The signals stay blocked and nothing waits for them any more, so a second SIGTERM stays
    // pending and does not cut the drain short.
    server.Drain();
    server.Wait();
    return 0;
  }
}
