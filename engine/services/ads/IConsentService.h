#pragma once
// The second network's consent service: where the player must decide about personalised ads, it shows a
// form once. No ad service initialises before CanRequestAds().
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ads/AdError.h"

namespace engine::ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

class IConsentService {
 public:
  struct Request {
    bool tagForUnderAgeOfConsent = false;
    bool debugGeographyEea = false;  // test settings: act as if the player were in the EEA
    std::vector<std::string> testDeviceIds;
  };

  virtual ~IConsentService() = default;
  // Calls back once with no error (nullptr) or the reason the update failed.
  virtual void RequestConsentInfoUpdate(const Request& request, std::function<void(const AdError*)> done) = 0;
  // Shows the form when one is required; calls back when it is dismissed or not needed.
  virtual void LoadAndShowConsentFormIfRequired(std::function<void(const AdError*)> dismissed) = 0;
  virtual ConsentStatus Status() const = 0;
  // The stored decision: personalised ads allowed.
  virtual bool PersonalisedAds() const = 0;
  // Consent handling is over: obtained, not needed, or impossible without a network (then no
  // personalised ads).
  virtual bool CanRequestAds() const = 0;
  // Forgets the decision (privacy settings): the form is shown again at the next start.
  virtual void Reset() = 0;
};

}  // namespace engine::ads
