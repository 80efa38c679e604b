#pragma once
// One native ad panel: a placeholder until its one ad arrives, then the ad's icon, headline, call to
// action and advertiser. Panels can be blocked from taking presses (nested).
#include <memory>
#include <stack>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/services/ads/ISecondNetworkSdk.h"

namespace engine::ui {
class Graphic;
class Image;
class Text;
}  // namespace engine::ui

struct LimitSetting {
  engine::Vec2 topright;
  engine::Vec2 bottomleft;
};

class NativeAdsUI : public engine::Component {
 public:
  static inline std::vector<NativeAdsUI*> allNativeAds;

  engine::GameObject* _content = nullptr;
  engine::ui::Image* _icon = nullptr;
  engine::ui::Image* _adChoices = nullptr;
  engine::ui::Text* _adHeadline = nullptr;
  engine::ui::Text* _adCallToAction = nullptr;
  engine::ui::Text* _adAdvertiser = nullptr;
  engine::GameObject* fakeButton = nullptr;
  LimitSetting limitSetting;
  bool nativeAdLoaded = false;
  std::shared_ptr<engine::ads::ISecondNetworkSdk::NativeAd> nativeAd;
  std::vector<engine::ui::Graphic*> allCollids;
  bool currentBlock = false;
  std::stack<bool> ignoreRaycastStack;

  std::string nativeAdUnitId = "mr_native";
  engine::ads::ISecondNetworkSdk* sdk = nullptr;

  static void BlockNative(const engine::World& world, bool isBlock);
  void OnBlockNative(bool isBlock);
  void SetLimitSetting(const LimitSetting& l) { limitSetting = l; }
  // The call-to-action press: reaches the ad once it is shown.
  void OnClickAd();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void RequestNativeAd();
  void ShowContent(bool show);
  void SetCollidersEnabled(bool on);
  std::shared_ptr<engine::ads::ISecondNetworkSdk::NativeAd> pending_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
