/*
 * Moves the consent status from unknown to obtained or not required, which decides when ads may be
 * requested. An update, answered through the network's timer, sets the status; the form runs only
 * while that status is Required, so the update has to come first. Decide stores the answer in the
 * preferences, where later updates find it.
 */
#include "engine/services/ads/LocalConsentService.h"

#include "engine/core/Preferences.h"

namespace engine::ads {

void LocalConsentService::RequestConsentInfoUpdate(const Request& request, std::function<void(const AdError*)> done) {
  // The network owns the timer and may outlive this service; the weak pointer then has expired and
  // the callback returns before touching a member.
  std::weak_ptr<bool> alive = alive_;
  const bool required = net_.Config().consentRequired || request.debugGeographyEea;
  net_.After(0.2f, [this, alive, required, done = std::move(done)] {
    if (alive.expired()) return;
    if (net_.Config().offline) {
      // A decision stored earlier still holds without a network.
      if (prefs_.HasKey(kDecisionKey)) status_ = ConsentStatus::Obtained;
      // Lets CanRequestAds pass even without a stored decision.
      updateFailed_ = true;
      AdError e{AdErrorCode::NoNetwork, "Consent information could not be updated: no network"};
      net_.Record("consent update failed");
      if (done) done(&e);
      return;
    }
    updateFailed_ = false;
    if (!required) status_ = ConsentStatus::NotRequired;
    else status_ = prefs_.HasKey(kDecisionKey) ? ConsentStatus::Obtained : ConsentStatus::Required;
    net_.Record("consent updated");
    if (done) done(nullptr);
  });
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(std::function<void(const AdError*)> dismissed) {
  // A second call while the form is open reports back at once, without waiting for the answer.
  if (status_ != ConsentStatus::Required || formOpen_) {
    if (dismissed) dismissed(nullptr);
    return;
  }
  IAdPresenter* p = net_.Presenter();
  const AdWatchMode mode = net_.Config().watchMode;
  if (!p || mode != AdWatchMode::Interactive) {
    // Close mode counts as declined; other modes consent, even Interactive when no presenter is
    // set.
    Decide(mode != AdWatchMode::Close);
    if (dismissed) dismissed(nullptr);
    return;
  }
  formOpen_ = true;
  std::weak_ptr<bool> alive = alive_;
  p->OpenConsentForm([this, alive, dismissed = std::move(dismissed)](bool consent) {
    if (alive.expired()) return;
    formOpen_ = false;
    Decide(consent);
    if (dismissed) dismissed(nullptr);
  });
}

void LocalConsentService::Decide(bool consent) {
  prefs_.SetInt(kDecisionKey, consent ? 1 : 0);
  status_ = ConsentStatus::Obtained;
  net_.Record(consent ? "consent given" : "consent declined");
}

bool LocalConsentService::PersonalisedAds() const { return prefs_.GetInt(kDecisionKey, 0) == 1; }

void LocalConsentService::Reset() {
  prefs_.DeleteKey(kDecisionKey);
  status_ = ConsentStatus::Unknown;
  updateFailed_ = false;
}

}  // namespace engine::ads
