/*
 * Runs the consent step once and then starts the ad services. CallGDPR asks for a consent update,
 * OnConsentInfoUpdated goes on to the form, and a missing service or a reported error skips ahead
 * instead of stopping. These paths meet in InitNextFrame, whose routine waits one frame before it
 * calls InitADS.
 */
#include "game/services/GDPRScript.h"

#include "engine/core/Routine.h"
#include "game/core/LogUtils.h"
#include "game/services/AdsController.h"

namespace {
engine::Routine NextFrame(GDPRScript* self) {
  co_await engine::Wait::NextFrame();
  self->InitADS();
}
}  // namespace

void GDPRScript::CallGDPR() {
  if (called_) return;
  called_ = true;
  if (!consent) {
    InitNextFrame();
    return;
  }
  engine::ads::IConsentService::Request request;
  request.tagForUnderAgeOfConsent = false;
  if (test) {
    request.debugGeographyEea = true;
    request.testDeviceIds = testDeviceIds;
  }
  consent->RequestConsentInfoUpdate(request, [this](const engine::ads::AdError* e) { OnConsentInfoUpdated(e); });
}

void GDPRScript::OnConsentInfoUpdated(const engine::ads::AdError* error) {
  if (error) {
    LogUtils::Log("Consent information update failed: " + error->message);
    InitNextFrame();
    return;
  }
  consent->LoadAndShowConsentFormIfRequired([this](const engine::ads::AdError* formError) {
    if (formError) LogUtils::Log("Consent form error: " + formError->message);
    InitNextFrame();
  });
}

void GDPRScript::InitNextFrame() { StartRoutine(NextFrame(this)); }

void GDPRScript::InitADS() {
  // Means that the step is over, not that a form was seen: it is also set after an error or
  // without a consent service.
  ShowGDPRPopupDone = true;
  if (AdsController::Instance(world())) AdsController::Instance(world())->Init();
}
