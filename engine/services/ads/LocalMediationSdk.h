/*
 * Maps the per-format calls of the mediation interface onto two small sets of shared methods:
 * Load, Ready and Show for full-screen ads, CreateView and SetViewShown for banners and MRecs. A
 * view is created once and can be shown and hidden repeatedly, while a full-screen ad has to be
 * loaded again after each show. Both depend on InitializeSdk, without which their loads answer
 * with an error.
 */
#pragma once
// The mediation service on the local ad network: loads answer after the format's latency, fill and
// failures follow the configuration, shown ads are drawn by the network's presenter.
#include <map>
#include <memory>
#include <string>

#include "engine/services/ads/IMediationSdk.h"
#include "engine/services/ads/LocalAdNetwork.h"

namespace engine::ads {

class LocalMediationSdk : public IMediationSdk {
 public:
  explicit LocalMediationSdk(LocalAdNetwork& network);
  ~LocalMediationSdk() override;

  void SetUserId(const std::string& id) override { userId_ = id; }
  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  std::string CountryCode() const override { return "US"; }
  const std::string& UserId() const { return userId_; }

  void LoadInterstitial(const std::string& unit) override { Load(unit, AdFormat::Interstitial); }
  bool IsInterstitialReady(const std::string& unit) const override { return Ready(unit, AdFormat::Interstitial); }
  void ShowInterstitial(const std::string& unit) override { Show(unit, AdFormat::Interstitial); }
  void LoadRewardedAd(const std::string& unit) override { Load(unit, AdFormat::Rewarded); }
  bool IsRewardedAdReady(const std::string& unit) const override { return Ready(unit, AdFormat::Rewarded); }
  void ShowRewardedAd(const std::string& unit) override { Show(unit, AdFormat::Rewarded); }
  void LoadAppOpenAd(const std::string& unit) override { Load(unit, AdFormat::AppOpen); }
  bool IsAppOpenAdReady(const std::string& unit) const override { return Ready(unit, AdFormat::AppOpen); }
  void ShowAppOpenAd(const std::string& unit) override { Show(unit, AdFormat::AppOpen); }

  void CreateBanner(const std::string& unit) override { CreateView(unit, AdFormat::Banner); }
  // Accepted and ignored: PresentView passes the presenter no background colour.
  void SetBannerBackgroundColor(const std::string&, Color) override {}
  void ShowBanner(const std::string& unit) override { SetViewShown(unit, true); }
  void HideBanner(const std::string& unit) override { SetViewShown(unit, false); }
  void CreateMRec(const std::string& unit) override { CreateView(unit, AdFormat::MRec); }
  void ShowMRec(const std::string& unit) override { SetViewShown(unit, true); }
  void HideMRec(const std::string& unit) override { SetViewShown(unit, false); }

  bool ViewShown(const std::string& unit) const;  // asked to show and loaded: on screen

 private:
  // Idle to Loading to Ready to Showing and back to Idle; a failed load, or a failed show of a
  // ready ad, also returns to Idle.
  enum class State { Idle, Loading, Ready, Showing };
  struct Slot {
    AdFormat format;
    State state = State::Idle;
    // Filled when the slot turns Ready; the next successful load replaces it.
    AdCreative creative;
  };
  struct ViewSlot {
    AdFormat format;
    // shown is the caller's wish and loaded the network's answer, and either may come first.
    bool loaded = false, shown = false, paid = false;
    AdCreative creative;
  };
  FullScreenEvents& EventsOf(AdFormat f);
  AdInfo InfoOf(const std::string& unit, AdFormat f, const AdCreative& c, double revenue = 0) const;
  void Load(const std::string& unit, AdFormat f);
  bool Ready(const std::string& unit, AdFormat f) const;
  void Show(const std::string& unit, AdFormat f);
  void CreateView(const std::string& unit, AdFormat f);
  void LoadView(const std::string& unit);
  void SetViewShown(const std::string& unit, bool shown);
  // Callers check that the view is loaded and shown; an unknown unit throws from at().
  void PresentView(const std::string& unit);

  LocalAdNetwork& net_;
  // Delayed callbacks hold weak pointers to it and stop once it has expired; they test the expiry,
  // not the bool.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string userId_, sdkKey_;
  bool initializing_ = false, initialized_ = false;
  // Entries are never erased here or in views_, so a late callback finds its own, and map
  // references survive new entries.
  std::map<std::string, Slot> slots_;
  std::map<std::string, ViewSlot> views_;
};

}  // namespace engine::ads
