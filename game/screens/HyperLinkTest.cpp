/*
 * Shows a link to the privacy policy, unless link was already filled in, and checks the text for
 * taps every frame.
 */
#include "game/screens/HyperLinkTest.h"

#include "engine/ui/Text.h"
#include "game/screens/LinkTap.h"
#include "game/screens/PrivacyAddresses.h"
#include "game/screens/PrivacyPolicyUIHandler.h"

void HyperLinkTest::Awake() {
  if (link.empty()) link = PrivacyPolicyUIHandler::Link(PrivacyAddresses::Shared().privacyPolicy, "Click");
}

void HyperLinkTest::Start() {
  if (title) title->SetText(link);
}

void HyperLinkTest::Update() { LinkTap::Poll(title); }
