#pragma once
// Whether the internet answers: one request to a probe address chosen by the UI language. The probes
// are well-known addresses of their own (data/connection_probe.json), never the studio server, so an
// outage of the studio's server does not read as "no internet". The answer comes back on the main
// thread; the frame never waits for it.
#include <functional>
#include <string>

class PhoneServices;

struct ConnectionProbes {
  std::string fa = "https://www.aparat.com/";
  std::string zh = "https://connectivitycheck.platform.hicloud.com/generate_204";
  std::string fallback = "https://connectivitycheck.gstatic.com/generate_204";  // the file's "default"

  static constexpr const char* FILE = "/connection_probe.json";
  // Reads folder + FILE; false with the file and field at fault (the built-in addresses stay).
  static bool Load(const std::string& folder, ConnectionProbes& out, std::string& error);
  // The probe for a language code ("fa", "zh-CN", "en_US.UTF-8", ...).
  const std::string& For(const std::string& language) const;
};

class ConnectionHandler {
 public:
  static void CheckForInternetConnection(PhoneServices& services, int timeoutMs, std::function<void(bool)> action);
  // The device's UI language from the environment.
  static std::string UiLanguage();
};
