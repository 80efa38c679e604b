/*
 * Builds the privacy link in Awake unless one is already set, writes it to the text in Start and
 * polls it for taps in Update.
 */
#include "game/feedback/HyperLinkTest.h"

#include "engine/ui/Text.h"
#include "game/feedback/LinkTap.h"
#include "game/feedback/PrivacyAddresses.h"
#include "game/feedback/PrivacyPolicyUIHandler.h"

void HyperLinkTest::Awake() {
  if (link.empty()) link = PrivacyPolicyUIHandler::Link(PrivacyAddresses::Shared().privacyPolicy, "Click");
}

void HyperLinkTest::Start() {
  if (title) title->SetText(link);
}

void HyperLinkTest::Update() { LinkTap::Poll(title); }
