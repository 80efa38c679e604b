#pragma once
// The advertising-consent step: asks the consent service for the player's region, shows its form when
// one is needed, and only then starts the ad services.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/ads/IConsentService.h"

class GDPRScript : public engine::Component {
 public:
  bool ShowGDPRPopupDone = false;
  bool test = false;  // debug consent settings: act as in the EEA, with the test devices
  std::vector<std::string> testDeviceIds = {"MR-TEST-DEVICE-1", "MR-TEST-DEVICE-2", "MR-TEST-DEVICE-3",
                                            "MR-TEST-DEVICE-4"};
  engine::ads::IConsentService* consent = nullptr;

  void CallGDPR();
  void OnConsentInfoUpdated(const engine::ads::AdError* error);
  void InitADS();

 private:
  void InitNextFrame();
  bool called_ = false;
};
