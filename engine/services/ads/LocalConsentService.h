#pragma once
// The second network's consent service, locally: the region comes from the configuration (or the
// request's debug geography), the decision is kept in the preferences, the form is drawn by the
// network's presenter (unattended runs answer it by their watch mode).
#include "engine/services/ads/IConsentService.h"
#include "engine/services/ads/LocalAdNetwork.h"

namespace engine {
class Preferences;
}

namespace engine::ads {

class LocalConsentService : public IConsentService {
 public:
  static constexpr const char* kDecisionKey = "AdConsentDecision";  // 1 consented, 0 declined

  // The decision is kept in `prefs`, the game's preferences.
  LocalConsentService(LocalAdNetwork& network, Preferences& prefs) : net_(network), prefs_(prefs) {}
  ~LocalConsentService() override { *alive_ = false; }

  void RequestConsentInfoUpdate(const Request& request, std::function<void(const AdError*)> done) override;
  void LoadAndShowConsentFormIfRequired(std::function<void(const AdError*)> dismissed) override;
  ConsentStatus Status() const override { return status_; }
  bool PersonalisedAds() const override;
  bool CanRequestAds() const override {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired || updateFailed_;
  }
  void Reset() override;

 private:
  void Decide(bool consent);

  LocalAdNetwork& net_;
  Preferences& prefs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formOpen_ = false;
  bool updateFailed_ = false;  // without a network the ads start with no personalisation
};

}  // namespace engine::ads
