#pragma once
// A mediation service that only records what it is asked and answers nothing by itself: a test says
// which ads are ready and raises the callbacks it wants, in the order it wants.
#include <set>
#include <string>
#include <vector>

#include "engine/services/ads/IMediationSdk.h"

namespace engine::ads {

class RecordingMediationSdk : public IMediationSdk {
 public:
  std::vector<std::string> calls;  // "LoadInterstitial mr_inter", "ShowBanner mr_banner", ...
  std::set<std::string> ready;     // units whose ad can be shown
  bool initialized = false;

  // Number of calls that start with the text.
  int Count(const std::string& prefix) const;

  void SetUserId(const std::string& id) override { calls.push_back("SetUserId " + id); }
  void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey " + key); }
  void InitializeSdk() override { calls.push_back("InitializeSdk"); }
  bool IsInitialized() const override { return initialized; }
  std::string CountryCode() const override { return "US"; }
  // Marks the service initialised and raises its callback.
  void FinishInitialization();

  void LoadInterstitial(const std::string& u) override { calls.push_back("LoadInterstitial " + u); }
  bool IsInterstitialReady(const std::string& u) const override { return ready.count(u) > 0; }
  void ShowInterstitial(const std::string& u) override { calls.push_back("ShowInterstitial " + u); }
  void LoadRewardedAd(const std::string& u) override { calls.push_back("LoadRewardedAd " + u); }
  bool IsRewardedAdReady(const std::string& u) const override { return ready.count(u) > 0; }
  void ShowRewardedAd(const std::string& u) override { calls.push_back("ShowRewardedAd " + u); }
  void LoadAppOpenAd(const std::string& u) override { calls.push_back("LoadAppOpenAd " + u); }
  bool IsAppOpenAdReady(const std::string& u) const override { return ready.count(u) > 0; }
  void ShowAppOpenAd(const std::string& u) override { calls.push_back("ShowAppOpenAd " + u); }
  void CreateBanner(const std::string& u) override { calls.push_back("CreateBanner " + u); }
  void SetBannerBackgroundColor(const std::string& u, Color) override { calls.push_back("SetBannerBackgroundColor " + u); }
  void ShowBanner(const std::string& u) override { calls.push_back("ShowBanner " + u); }
  void HideBanner(const std::string& u) override { calls.push_back("HideBanner " + u); }
  void CreateMRec(const std::string& u) override { calls.push_back("CreateMRec " + u); }
  void ShowMRec(const std::string& u) override { calls.push_back("ShowMRec " + u); }
  void HideMRec(const std::string& u) override { calls.push_back("HideMRec " + u); }
};

}  // namespace engine::ads
