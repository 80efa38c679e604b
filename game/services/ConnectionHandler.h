#pragma once
// Whether the internet answers: one request to a probe address chosen by the UI language. The answer
// comes back on the main thread; the frame never waits for it.
#include <functional>
#include <string>

class PhoneServices;

class ConnectionHandler {
 public:
  static void CheckForInternetConnection(PhoneServices& services, int timeoutMs, std::function<void(bool)> action);
  // The probe for a language code ("fa", "zh-CN", "en_US.UTF-8", ...).
  static std::string ProbeAddress(const PhoneServices& services, const std::string& language);
  // The device's UI language from the environment.
  static std::string UiLanguage();
};
