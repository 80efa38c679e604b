// merge-rescue-studio: serves the game's version check and remote configuration.
#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>

#include "studio/StudioServer.h"

namespace {
studio::StudioServer* g_server = nullptr;
void OnSignal(int) {
  if (g_server) g_server->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  std::string configPath, logPath;
  studio::ServerOptions opt;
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
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  studio::StudioConfig config;
  std::string error;
  if (!studio::StudioConfig::Load(configPath, config, error)) {
    std::cerr << error << '\n';
    return 2;
  }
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
  studio::StudioServer server(std::move(config), opt, log);
  if (!server.Bind(error)) {
    std::cerr << error << '\n';
    return 1;
  }
  std::cerr << "merge-rescue-studio: listening on " << server.BaseUrl() << std::endl;
  g_server = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  server.Serve();
  return 0;
}
