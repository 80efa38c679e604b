/*
 * Sets up ads in three independent steps: a persistent stack of components, the level's own
 * additions, and native ad panels. Build makes the drawing canvas first and registers it as the
 * local network's presenter, then creates the components on one object and links them to each
 * other. The components hold raw pointers into the world's LocalAdServices, so the services must
 * outlive them.
 */
#include "game/scenes/AdStack.h"

#include <random>

#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BuyUnitBtn.h"
#include "game/core/GameServices.h"
#include "game/scenes/AdCanvas.h"
#include "game/scenes/AdNoticeLink.h"
#include "game/scenes/RewardAdsListener.h"
#include "game/scenes/UiKit.h"
#include "game/services/AdsController.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ControllerAds.h"
#include "game/services/GDPRScript.h"
#include "game/services/NativeAdsUI.h"
#include "game/services/SecondNetworkManager.h"

using namespace engine;

namespace {
// Stands in for the attribution service's device identifier: made once per installation.
std::string DeviceId(Preferences& prefs) {
  // An empty result means no id is stored yet, so the first call makes one and later calls return
  // the same text.
  std::string id = prefs.GetString("AttributionDeviceId");
  if (!id.empty()) return id;
  std::random_device rd;
  char buf[40];
  // The masks keep the last two groups at four hex digits. A result such as 0012ab34-00ff-1c2d is
  // 18 characters plus the terminator, which fits the 40 bytes.
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x", rd(), rd() & 0xffff, rd() & 0xffff);
  prefs.SetString("AttributionDeviceId", buf);
  return buf;
}
}  // namespace

void AdStack::Build(World& world) {
  auto* services = world.Find<ads::LocalAdServices>();
  // An existing AdsController is the sign that the stack is already there, so returning to the
  // loading scene makes no second canvas or controller.
  if (!services || AdsController::Instance(world)) return;

  GameObject* canvasGo = UiKit::MakeCanvas(world, "AdCanvas", 1000);
  world.DontDestroyOnLoad(canvasGo);
  // Invisible but still a raycast target, so while active it takes touches without changing the
  // picture. It starts inactive and reaches AdsController below as ignorUI.
  ui::Image* blocker = UiKit::Img(canvasGo->transform(), "IgnorUI", ui::SpriteShape::None, {0.5f, 0.5f}, {});
  blocker->rectTransform()->Stretch();
  blocker->color = Color(0, 0, 0, 0);
  blocker->raycastTarget = true;
  blocker->gameObject().SetActive(false);
  auto* canvas = canvasGo->AddComponent<AdCanvas>();
  canvas->network = &services->network;
  // From here the canvas and the network point at each other, so neither may be dropped alone.
  services->network.SetPresenter(canvas);

  GameObject* go = world.CreateObject("AdsStack");
  world.DontDestroyOnLoad(go);
  world.BeginBuild();
  // The consent and second-network components come before AdsController because it is given
  // pointers to both. Keep new wiring inside the BeginBuild and EndBuild pair, as here.
  auto* gdpr = go->AddComponent<GDPRScript>();
  gdpr->consent = &services->consent;
  auto* second = go->AddComponent<SecondNetworkManager>();
  second->sdk = &services->second;
  auto* appOpen = go->AddComponent<AppOpenAdManager>();
  // Shares one SDK object with SecondNetworkManager, so both work on the same second-network
  // state.
  appOpen->sdk = &services->second;
  appOpen->countryCode = services->mediation.CountryCode();
  auto* ads = go->AddComponent<AdsController>();
  ads->sdk = &services->mediation;
  ads->gdpr = gdpr;
  ads->secondNetwork = second;
  ads->ignorUI = &blocker->gameObject();
  ads->attributionDeviceId = DeviceId(Preferences::Of(world));
  world.EndBuild();
}

void AdStack::BuildMainScene(World& world, GameObject& canvas) {
  // The world's ads service is the mediation controller, unless a test has put its own in.
  GameServices::Of(world).Fill<ControllerAds>(world);
  // The check keeps a button that already has a listener from getting a second one.
  for (BuyUnitBtn* b : canvas.GetComponentsInChildren<BuyUnitBtn>(true))
    if (!b->gameObject().GetComponent<RewardAdsListener>()) b->gameObject().AddComponent<RewardAdsListener>();
  // Not marked to survive loads, unlike the stack's objects: it belongs to this level.
  world.CreateObject("AdsManager")->AddComponent<AdsManager>();
  canvas.AddComponent<AdNoticeLink>();
}

void AdStack::BuildNativePanel(Transform& parent, Vec2 anchor, Vec2 pos) {
  auto* services = parent.gameObject().world().Find<ads::LocalAdServices>();
  if (!services) return;
  const Color ink = Color::Hex(0x1B3A8A);
  ui::Image* panelImg = UiKit::Img(parent, "NativeAd", ui::SpriteShape::Panel, anchor, {900, 330}, pos,
                                   Color::Hex(0xFFF6E0, 0.96f));
  Transform& p = panelImg->transform();

  // Placeholder and content are separate siblings, so NativeAdsUI can switch either one as a
  // whole.
  ui::Image* fake = UiKit::Img(p, "NativePlaceholder", ui::SpriteShape::RoundedRect, {0.5f, 0.5f}, {860, 290}, {},
                               Color(1, 1, 1, 0.35f));
  UiKit::Label(fake->transform(), "PlaceholderText", "Ad", 48, {0.5f, 0.5f}, {300, 80}, {}, Color::Hex(0x8A7A6A),
               Color::Clear(), 0);

  ui::RectTransform* content = UiKit::Node(p, "NativeContent", {0.5f, 0.5f}, {900, 330});
  Transform& c = content->transform();
  ui::Image* iconBack = UiKit::Img(c, "IconBack", ui::SpriteShape::RoundedRect, {0.0f, 0.5f}, {220, 220}, {150, 0},
                                   Color::Hex(0x6FC8FF));
  ui::Image* icon = UiKit::Img(iconBack->transform(), "Icon", ui::SpriteShape::Circle, {0.5f, 0.5f}, {170, 170});
  ui::Image* choices = UiKit::Img(c, "AdChoices", ui::SpriteShape::Arrow, {1.0f, 1.0f}, {44, 44}, {-40, -40});
  ui::Text* headline = UiKit::Label(c, "Headline", "", 50, {0.0f, 0.5f}, {560, 80}, {560, 80}, ink, Color::Clear(), 0);
  headline->alignment = ui::TextAnchor::MiddleLeft;
  headline->bold = true;
  // The headline comes from the ad and its length is unknown, so it stays on one line and may
  // shrink from 50 to 28.
  headline->wrap = false;
  headline->bestFit = true;
  headline->minSize = 28;
  ui::Text* advertiser = UiKit::Label(c, "Advertiser", "", 34, {0.0f, 0.5f}, {560, 50}, {560, 20},
                                      Color::Hex(0x8A7A6A), Color::Clear(), 0);
  advertiser->alignment = ui::TextAnchor::MiddleLeft;
  advertiser->wrap = false;
  advertiser->bestFit = true;
  advertiser->minSize = 22;
  ui::Button* cta = UiKit::Btn(c, "CallToAction", "", Color::Hex(0x39B54A), Color::Hex(0x1E6B27), {0.0f, 0.5f},
                               {320, 100}, {460, -80});
  UiKit::Img(c, "AdMark", ui::SpriteShape::RoundedRect, {0.0f, 1.0f}, {84, 50}, {55, -35}, Color::Hex(0xFFC629));
  UiKit::Label(c, "AdMarkText", "Ad", 34, {0.0f, 1.0f}, {84, 50}, {55, -35}, Color::Hex(0x3A2A00), Color::Clear(), 0);

  auto* panel = panelImg->gameObject().AddComponent<NativeAdsUI>();
  panel->sdk = &services->second;
  panel->_content = &content->gameObject();
  panel->_icon = icon;
  panel->_adChoices = choices;
  panel->_adHeadline = headline;
  panel->_adAdvertiser = advertiser;
  // The button was made with an empty caption; its own label goes to the panel to be filled from
  // the ad.
  panel->_adCallToAction = cta->gameObject().GetComponentInChildren<ui::Text>();
  panel->fakeButton = &fake->gameObject();
  // The click looks the panel up through a Ref and does nothing if it is gone.
  Ref<NativeAdsUI> ref = panel;
  cta->onClick.AddForever([ref] {
    if (auto* n = ref.Get()) n->OnClickAd();
  });
}
