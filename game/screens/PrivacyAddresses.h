#pragma once
// The studio's terms-of-service and privacy-policy addresses, a deployment setting (data/privacy.json).
#include <string>

struct PrivacyAddresses {
  std::string termsOfService = "https://quillon.games/terms";
  std::string privacyPolicy = "https://quillon.games/privacy";

  // Reads <dataDir>/privacy.json; a missing file keeps the defaults, a bad one fills *error (file and field).
  static PrivacyAddresses Load(const std::string& dataDir, std::string* error = nullptr);
  // The addresses loaded at start (defaults until then).
  static const PrivacyAddresses& Shared();
  static void SetShared(const PrivacyAddresses& a);
};
