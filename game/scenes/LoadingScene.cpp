/*
 * Builds the splash: backdrop, titles, loading bar, the long-lived managers, the consent panel and
 * the advertisement objects. The bar's controller is given closures that read and write the fill
 * and the icon. The game manager is made sure of before its consent flag is set, and ConsentStep
 * then watches bar and profile and opens the panel when agreement is due.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/SplashCanvasController.h"
#include "game/scenes/AdStack.h"
#include "game/scenes/FeedbackScreens.h"
#include "game/scenes/UiKit.h"
#include "game/screens/PrivacyPolicyUIHandler.h"
#include "game/screens/ScreenFrame.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/InGameReviewManager.h"
#include "game/services/ManagedAnalytics.h"
#include "game/services/NotificationToast.h"
#include "game/services/PhoneServices.h"
#include "game/services/QuillonManager.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A profile without consent sees the privacy panel when the bar reaches 90 %; the main scene waits
// for the agreement.
class ConsentStep : public Component {
 public:
  PrivacyPolicyUIHandler* privacy = nullptr;
  void Update() override {
    SplashCanvasController* bar = SplashCanvasController::Instance(world());
    GameManager* gm = GameManager::Instance(world());
    if (shown_ || !privacy || !bar || !gm || gm->GetUserData().isAgree || bar->currentProgress < 0.9f) return;
    // Latched before opening, so this component opens the panel once and not again on the next
    // frame while isAgree is still false.
    shown_ = true;
    privacy->TurnOn();
  }

 private:
  bool shown_ = false;
};

}  // namespace

void BuildLoadingScene(World& world) {
  GameObject* canvas = UiKit::MakeCanvas(world, "SplashCanvas");
  Transform& root = canvas->transform();
  // Scaled as the screens are, so a wide window keeps the phone's layout: the ad panel clear of the bar.
  UiKit::Node(root, "SplashColumn", {0.5f, 0.5f}, {})->gameObject().AddComponent<ScreenFrame>();

  Image* sky = UiKit::Img(root, "Backdrop", SpriteShape::None, {0.5f, 0.5f}, {});
  sky->rectTransform()->Stretch();
  sky->color = Color::Hex(0x3FA9F5);
  UiKit::Img(root, "Glow", SpriteShape::SoftCircle, {0.5f, 0.72f}, {1900, 1500}, {}, Color(1, 1, 1, 0.5f));
  UiKit::Img(root, "Ground", SpriteShape::SoftCircle, {0.5f, 0.0f}, {2200, 1100}, {}, Color::Hex(0x2E8B3A, 0.8f));

  UiKit::Img(root, "Badge", SpriteShape::Star, {0.5f, 0.79f}, {300, 300}, {}, Color::Hex(0xFFD34D));
  UiKit::Label(root, "Title", "MERGE", 170, {0.5f, 0.5f}, {1000, 200}, {0, 330}, Color::White(),
               Color::Hex(0x1B3A8A), 12);
  UiKit::Label(root, "Title2", "RESCUE", 150, {0.5f, 0.5f}, {1000, 200}, {0, 160}, Color::Hex(0xFFD34D),
               Color::Hex(0x7A2E00), 12);

  Image* track = UiKit::Img(root, "LoadingTrack", SpriteShape::RoundedRect, {0.5f, 0.18f}, {760, 64}, {},
                            Color(0.05f, 0.12f, 0.25f, 0.6f));
  Image* fill = UiKit::Img(track->transform(), "LoadingFill", SpriteShape::RoundedRect, {0.5f, 0.5f}, {740, 46}, {},
                           Color::Hex(0x6BE34A));
  // Progress changes the fill amount, not the rectangle, which keeps the 740 units that barWidth
  // reports.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->SetFillAmount(0);
  RectTransform* icon = UiKit::Img(track->transform(), "LoadingIcon", SpriteShape::Coin, {0, 0.5f}, {110, 110})
                            ->rectTransform();
  icon->anchorMin = icon->anchorMax = {0.0f, 0.5f};
  UiKit::Label(root, "LoadingText", "Loading...", 54, {0.5f, 0.12f}, {700, 80});

  auto* bar = canvas->AddComponent<SplashCanvasController>();
  // The closures hold weak references, so a call after the pictures are gone does nothing or
  // returns zero.
  Ref<Image> fillRef = fill;
  Ref<RectTransform> iconRef = icon;
  bar->setFill = [fillRef](float v) {
    if (auto* f = fillRef.Get()) f->SetFillAmount(v);
  };
  bar->barWidth = [fillRef] { return fillRef ? fillRef->rectTransform()->sizeDelta.x : 0.0f; };
  bar->iconPosition = [iconRef] { return iconRef ? iconRef->anchoredPosition : Vec2{}; };
  // The icon hangs on the left edge of the 760 wide track, while the centred 740 wide fill starts
  // 10 further in; adding 10 makes a position of 0 land on the fill's start.
  bar->setIconPosition = [iconRef](Vec2 p) {
    if (auto* i = iconRef.Get()) i->anchoredPosition = p + Vec2{10, 0};
  };

  // A manager that is already in the world is kept, so building this scene again does not add a
  // second one.
  if (!GameManager::Instance(world)) world.CreateObject("GameManager")->AddComponent<GameManager>();

  // The phone services and the studio's managers live from here to the end of the run.
  PhoneServices& phone = PhoneServices::Ensure(world);
  GameServices::Of(world).Use<ManagedAnalytics>(world);
  if (!AnalyticsManager::Instance(world)) world.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  if (!InGameReviewManager::Instance(world)) world.CreateObject("InGameReviewManager")->AddComponent<InGameReviewManager>();
  if (!QuillonManager::Instance(world)) world.CreateObject("QuillonManager")->AddComponent<QuillonManager>();
  if (!phone.GetComponent<NotificationToast>()) phone.gameObject().AddComponent<NotificationToast>();
  // Relies on the check further up having put a manager in the world, so that check has to stay
  // before this line.
  GameManager::Instance(world)->waitForConsent = true;
  GameObject* consentCanvas = UiKit::MakeCanvas(world, "ConsentCanvas", FeedbackScreens::kConsentCanvasOrder);
  UiKit::Node(consentCanvas->transform(), "ConsentColumn", {0.5f, 0.5f}, {})->gameObject().AddComponent<ScreenFrame>();
  // ConsentStep sits on the splash canvas, while the panel it opens lies on the separate consent
  // canvas.
  canvas->AddComponent<ConsentStep>()->privacy = FeedbackScreens::BuildPrivacy(*consentCanvas);
  // Runs before the controller lookup below, which can find only objects already in the world.
  AdStack::Build(world);
  AdStack::BuildNativePanel(root, {0.5f, 0.5f}, {0, -330});
  // The banner choice reads the remote switch at every decision.
  if (auto* ads = world.FindObjectOfType<AdsController>())
    ads->isBannerUseCollape = [&world] {
      // Without an analytics manager the answer is true; with one, its switch decides.
      return !AnalyticsManager::Instance(world) || AnalyticsManager::Instance(world)->IsBannerUseCollape();
    };
}
