#include "game/scenes/AdStack.h"

#include <random>

#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/AdCanvas.h"
#include "game/scenes/AdNoticeLink.h"
#include "game/scenes/UiKit.h"
#include "game/board/BuyUnitBtn.h"
#include "game/board/MatchManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardAdsListener.h"
#include "game/services/AdsController.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/SecondNetworkManager.h"

using namespace engine;

namespace {
// Stands in for the attribution service's device identifier: made once per installation.
std::string DeviceId() {
  std::string id = Preferences::GetString("AttributionDeviceId");
  if (!id.empty()) return id;
  std::random_device rd;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x", rd(), rd() & 0xffff, rd() & 0xffff);
  Preferences::SetString("AttributionDeviceId", buf);
  return buf;
}
}  // namespace

void AdStack::Build(World& world) {
  ads::LocalAdServices* services = ads::LocalAdServices::Current();
  if (!services || AdsController::Instance) return;

  GameObject* canvasGo = UiKit::MakeCanvas(world, "AdCanvas", 1000);
  world.DontDestroyOnLoad(canvasGo);
  ui::Image* blocker = UiKit::Img(canvasGo->transform(), "IgnorUI", ui::SpriteShape::None, {0.5f, 0.5f}, {});
  blocker->rectTransform()->Stretch();
  blocker->color = Color(0, 0, 0, 0);
  blocker->raycastTarget = true;
  blocker->gameObject().SetActive(false);
  auto* canvas = canvasGo->AddComponent<AdCanvas>();
  canvas->network = &services->network;
  services->network.SetPresenter(canvas);

  GameObject* go = world.CreateObject("AdsStack");
  world.DontDestroyOnLoad(go);
  world.BeginBuild();
  auto* gdpr = go->AddComponent<GDPRScript>();
  gdpr->consent = &services->consent;
  auto* second = go->AddComponent<SecondNetworkManager>();
  second->sdk = &services->second;
  auto* appOpen = go->AddComponent<AppOpenAdManager>();
  appOpen->sdk = &services->second;
  appOpen->countryCode = services->mediation.CountryCode();
  auto* ads = go->AddComponent<AdsController>();
  ads->sdk = &services->mediation;
  ads->gdpr = gdpr;
  ads->secondNetwork = second;
  ads->ignorUI = &blocker->gameObject();
  ads->attributionDeviceId = DeviceId();
  world.EndBuild();
}

void AdStack::BuildMainScene(World& world, GameObject& canvas) {
  MatchManager::showBanner = [] {
    if (AdsController::Instance) AdsController::Instance->ShowBanner();
  };
  BuyUnitBtn::rewardAdReady = [] { return AdsController::Instance && AdsController::Instance->IsRewardAdsReady(); };
  for (BuyUnitBtn* b : canvas.GetComponentsInChildren<BuyUnitBtn>(true))
    if (!b->gameObject().GetComponent<RewardAdsListener>()) b->gameObject().AddComponent<RewardAdsListener>();
  world.CreateObject("AdsManager")->AddComponent<AdsManager>();
  canvas.AddComponent<AdNoticeLink>();
}
