/*
 * Loads one native ad for a panel and swaps the placeholder for it. Start sends the request, the
 * SDK's callback only stores the ad and raises nativeAdLoaded, and the next Update fills the
 * views. Enabled panels are listed in the static allNativeAds, which all worlds share and through
 * which BlockNative reaches them.
 */
#include "game/services/NativeAdsUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LogUtils.h"
#include "game/services/AdArt.h"

void NativeAdsUI::OnEnable() {
  if (std::find(allNativeAds.begin(), allNativeAds.end(), this) == allNativeAds.end()) allNativeAds.push_back(this);
}

void NativeAdsUI::OnDisable() { std::erase(allNativeAds, this); }

void NativeAdsUI::Start() {
  // Only graphics that take presses at this moment are collected, so lifting a block later cannot
  // turn on one that was purely decorative.
  allCollids.clear();
  for (auto* g : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
    if (g->raycastTarget) allCollids.push_back(g);
  RequestNativeAd();
  ShowContent(false);
}

void NativeAdsUI::RequestNativeAd() {
  if (!sdk) return;
  // The SDK may answer after this panel is gone. alive_ is owned by the panel alone, so the weak
  // pointer expires with it and the callbacks return before touching a dead panel.
  std::weak_ptr<bool> alive = alive_;
  sdk->LoadNativeAd(
      nativeAdUnitId,
      [this, alive](std::shared_ptr<engine::ads::ISecondNetworkSdk::NativeAd> ad) {
        if (alive.expired()) return;
        // Only stored here; the panel fills itself in its next update.
        pending_ = std::move(ad);
        nativeAdLoaded = true;
      },
      [alive](const engine::ads::AdError& e) {
        if (!alive.expired()) LogUtils::Log("Native load faild : " + e.message);
      });
}

void NativeAdsUI::ShowContent(bool show) {
  if (_content) _content->SetActive(show);
  if (fakeButton) fakeButton->SetActive(!show);
}

void NativeAdsUI::Update() {
  if (!nativeAdLoaded) return;
  // Cleared first, so an ad is filled in once. If the SDK delivered a null ad, the placeholder
  // stays up.
  nativeAdLoaded = false;
  nativeAd = std::move(pending_);
  if (!nativeAd) return;
  ShowContent(true);
  if (_icon) {
    _icon->SetShape(AdArt::ShapeFor(nativeAd->IconImage()));
    _icon->color = AdArt::ColorFor(nativeAd->IconImage());
  }
  if (_adChoices) {
    _adChoices->SetShape(AdArt::ShapeFor(nativeAd->AdChoicesImage()));
    _adChoices->color = AdArt::ColorFor(nativeAd->AdChoicesImage());
  }
  if (_adHeadline) _adHeadline->SetText(nativeAd->Headline());
  if (_adCallToAction) _adCallToAction->SetText(nativeAd->CallToAction());
  if (_adAdvertiser) _adAdvertiser->SetText(nativeAd->Advertiser());
  nativeAd->RegisterViews(5);
}

void NativeAdsUI::OnClickAd() {
  if (nativeAd) nativeAd->Click();
}

void NativeAdsUI::SetCollidersEnabled(bool on) {
  for (auto* g : allCollids) g->raycastTarget = on;
}

// The world's own panels only: another world's interface is not this one's to block.
void NativeAdsUI::BlockNative(const engine::World& world, bool isBlock) {
  // Loops over a copy, so a panel enabled or disabled along the way cannot invalidate the
  // iteration.
  auto panels = allNativeAds;
  for (NativeAdsUI* p : panels)
    if (&p->gameObject().world() == &world && p->gameObject().ActiveInHierarchy()) p->OnBlockNative(isBlock);
}

// Blocking saves the current state on the stack; unblocking pops it and applies it. Two blocks in
// a row push false, then true; the first unblock pops true and leaves presses off, the second pops
// false and turns them on. An unblock with nothing saved simply turns presses on.
void NativeAdsUI::OnBlockNative(bool isBlock) {
  if (isBlock) {
    ignoreRaycastStack.push(currentBlock);
    SetCollidersEnabled(false);
  } else if (ignoreRaycastStack.empty()) {
    SetCollidersEnabled(true);
  } else {
    const bool previous = ignoreRaycastStack.top();
    ignoreRaycastStack.pop();
    SetCollidersEnabled(!previous);
  }
  currentBlock = isBlock;
}
