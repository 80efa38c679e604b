/*
 * Builds the privacy, settings, connection-error and tutorial screens from UiKit pieces and
 * connects them to their handlers and the screen router. Each builder creates the objects first,
 * then adds the handler, fills in its pointers and hooks up the clicks. BuildMain runs the
 * builders and stores the results in the router, whose start and run screens should already be
 * set, because the gear buttons and the tutorial's copies attach to them. The click handlers
 * capture raw pointers, so the handlers and the router must live as long as the buttons.
 */
#include "game/scenes/FeedbackScreens.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/board/BuyUnitBtn.h"
#include "game/board/MatchManager.h"
#include "game/board/MatchShop.h"
#include "game/board/TutorialManager.h"
#include "game/board/TutorialService.h"
#include "game/board/TutorialUIHandler.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/feedback/SoundController.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/QualityController.h"
#include "game/feedback/VibrateController.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/UiKit.h"
#include "game/screens/ErrorNetworkUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/HyperLinkTest.h"
#include "game/screens/PrivacyPolicyUIHandler.h"
#include "game/screens/RunnerUIHandler.h"
#include "game/screens/SettingUIHandler.h"
#include "game/services/AdsController.h"

using namespace engine;
using namespace engine::ui;

namespace {

const Color kInk = Color::Hex(0x1B2A5A);

// The live price of a buy button on the tutorial's copy of it.
class MirrorPrice : public Component {
 public:
  BuyUnitBtn* from = nullptr;
  CombatType type = CombatType::Melee;
  Text* to = nullptr;
  // Polls every frame instead of listening for changes, so the copy follows free units, purchases
  // and price changes alike. It does nothing until both the source and the label are set.
  void Update() override {
    if (!from || !to) return;
    MatchManager* mm = MatchManager::Instance(world());
    // A free unit wins over any price: with NumFree() at 2 the label shows the text for 0.
    // Otherwise the shop computes the price from the match state, and without a MatchManager the
    // button's own price field is used.
    const double price = from->NumFree() > 0 ? 0 : mm ? MatchShop::Price(*mm, type, from->WasBought()) : from->price;
    std::string text = GameUtility::SimpleMoneyText(price);
    // The label is touched only when the text differs, since this runs every frame.
    if (to->GetText() != text) to->SetText(std::move(text));
  }
};

// A full-screen screen root with its fade group and a dimmed backdrop that takes every touch.
GameObject* ScreenRoot(GameObject& canvas, const char* name, CanvasGroup*& group, float dim) {
  RectTransform* root = UiKit::Node(canvas.transform(), name, {0.5f, 0.5f}, {1080, 1920});
  root->Stretch();
  // The group goes back to the caller through the reference parameter, because each screen's
  // handler needs it as canvasGroup.
  group = root->gameObject().AddComponent<CanvasGroup>();
  Image* back = UiKit::Img(root->transform(), "Backdrop", SpriteShape::None, {0.5f, 0.5f}, {});
  back->rectTransform()->Stretch();
  // Only the alpha varies between screens: 0.78 behind the privacy screen, 0.6 behind settings and
  // the connection error.
  back->color = Color(0.02f, 0.04f, 0.1f, dim);
  back->raycastTarget = true;
  return &root->gameObject();
}

// Shadow and panel are siblings under the parent, not parent and child, so whoever resizes the
// panel must resize the shadow too. A 900 by 1080 panel gets a 960 by 1140 shadow, 20 units lower.
// BuildSettings finds the shadow by its name, so keep "PanelShadow" the same in both places.
RectTransform* Panel(Transform& parent, Vec2 size, Vec2 pos = {}) {
  UiKit::Img(parent, "PanelShadow", SpriteShape::Shadow, {0.5f, 0.5f}, size + Vec2{60, 60}, pos + Vec2{0, -20});
  Image* p = UiKit::Img(parent, "Panel", SpriteShape::Panel, {0.5f, 0.5f}, size, pos, Color::Hex(0xFFF6E4));
  p->raycastTarget = true;
  return p->rectTransform();
}

// A labelled sliding switch row; the controller's knob starts at the "on" side.
template <class Controller>
Controller* SwitchRow(Transform& parent, const char* name, const char* caption, SpriteShape icon, Color tint, Vec2 pos) {
  // All offsets are relative to pos: the icon sits 300 to the left of it and the switch 250 to the
  // right.
  UiKit::Img(parent, std::string(name) + "Icon", icon, {0.5f, 0.5f}, {100, 100}, pos + Vec2{-300, 0}, tint);
  UiKit::Label(parent, std::string(name) + "Caption", caption, 62, {0.5f, 0.5f}, {360, 100}, pos + Vec2{-60, 0}, kInk,
               Color::Clear(), 0);
  Image* track = UiKit::Img(parent, name, SpriteShape::RoundedRect, {0.5f, 0.5f}, {220, 100}, pos + Vec2{250, 0});
  track->raycastTarget = true;
  auto* button = track->gameObject().AddComponent<Button>();
  // At x 58 the 84-wide knob ends at 58 + 42 = 100, which leaves a margin of 10 inside the track's
  // half width of 110. Changing either size means changing this offset.
  Image* knob = UiKit::Img(track->transform(), "Knob", SpriteShape::Circle, {0.5f, 0.5f}, {84, 84}, {58, 0});
  // Any Controller type used here needs toggleImg, handleRect and OnClick(). It sits on the same
  // object as the button, so the pointer captured by the click belongs to a component of that
  // object.
  auto* c = track->gameObject().AddComponent<Controller>();
  c->toggleImg = track;
  c->handleRect = knob->rectTransform();
  button->onClick.AddForever([c] { c->OnClick(); });
  return c;
}

// BuildPrivacy lays a grey cover of the same 520 by 150 over one of these buttons, so a new size
// has to be copied there.
Button* WideBtn(Transform& parent, const char* name, const char* caption, Color face, Vec2 pos) {
  return UiKit::Btn(parent, name, caption, face, Color::Hex(0x103010), {0.5f, 0.5f}, {520, 150}, pos);
}

// No banner over the tutorial's buttons: it goes when the tutorial starts (the router shows it again
// at the tutorial's end).
class TutorialBanner : public Component {
 public:
  void Update() override {
    // Compares the state with the previous frame, so the banner is hidden once on entering the
    // tutorial, not on every frame of it. That leaves others free to show it again later.
    const bool tutorial = GameManager::gameStates == GameStates::Tutorial;
    if (tutorial && !was_ && AdsController::Instance(world())) AdsController::Instance(world())->HideBanner();
    was_ = tutorial;
  }

 private:
  // Starts false, so a tutorial already running at the first Update counts as just entered.
  bool was_ = false;
};

}  // namespace

// Builds the consent screen: the policy text, an agree toggle and a continue button under a grey
// lookalike. The handler receives the toggle and the grey cover, and the root is returned
// inactive.
PrivacyPolicyUIHandler* FeedbackScreens::BuildPrivacy(GameObject& canvas) {
  CanvasGroup* group = nullptr;
  GameObject* root = ScreenRoot(canvas, "PrivacyPolicyUI", group, 0.78f);
  RectTransform* panel = Panel(root->transform(), {900, 1080});
  Transform& p = panel->transform();
  UiKit::Img(p, "Shield", SpriteShape::Lock, {0.5f, 1.0f}, {170, 170}, {0, -150});
  UiKit::Label(p, "Header", "Privacy", 92, {0.5f, 1.0f}, {800, 120}, {0, -300}, Color::White(), kInk, 8);
  // Created empty because the wording is kept in the handler's fields, and the handler does not
  // exist yet.
  Text* title = UiKit::Label(p, "Title", "", 48, {0.5f, 0.5f}, {780, 360}, {0, 40}, kInk, Color::Clear(), 0);
  // The terms and privacy links are part of this text, so the text itself has to take touches.
  title->raycastTarget = true;

  Image* box = UiKit::Img(p, "AgreeToggle", SpriteShape::RoundedRect, {0.5f, 0.5f}, {96, 96}, {-330, -230},
                          Color::Hex(0xD9D2C3));
  box->raycastTarget = true;
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  toggle->graphic = UiKit::Img(box->transform(), "Check", SpriteShape::Check, {0.5f, 0.5f}, {80, 80}, {},
                               Color::Hex(0x2FA84F));
  UiKit::Label(p, "AgreeText", "I agree", 54, {0.5f, 0.5f}, {560, 100}, {10, -230}, kInk, Color::Clear(), 0)->alignment =
      TextAnchor::MiddleLeft;

  Button* cont = WideBtn(p, "ContinueBtn", "CONTINUE", Color::Hex(0x4CC552), {0, -400});
  // A child of the real button, so it moves with it and is drawn over it. The handler gets it as
  // grayBtn.
  Image* gray = UiKit::Img(cont->transform(), "Gray", SpriteShape::Button, {0.5f, 0.5f}, {520, 150}, {},
                           Color(0.55f, 0.55f, 0.55f, 0.92f));
  UiKit::Label(gray->transform(), "GrayText", "CONTINUE", 60, {0.5f, 0.5f}, {500, 150}, {0, 6}, Color(1, 1, 1, 0.8f),
               Color::Hex(0x444444), 6);

  auto* ui = root->AddComponent<PrivacyPolicyUIHandler>();
  ui->canvasGroup = group;
  ui->title = title;
  ui->toggle = toggle;
  ui->grayBtn = &gray->gameObject();
  // Joins the two descriptions and the two links into one string, in the order the reader sees
  // them; this has to follow the creation of the handler that owns them.
  title->SetText(ui->des + ui->termsLink + ui->des2 + ui->privacyLink);
  // The new value is dropped here, so the handler has to read the state from the toggle it was
  // given.
  toggle->onValueChanged.AddForever([ui](bool) { ui->OnToggleValueChange(); });
  cont->onClick.AddForever([ui] { ui->ContinueBtn(); });
  root->SetActive(false);
  return ui;
}

// Builds the settings popup as root, then pop, then the shadow and panel side by side. The handler
// receives both heights along with the panel and shadow rects, so it can resize the two together.
SettingUIHandler* FeedbackScreens::BuildSettings(GameObject& canvas) {
  CanvasGroup* group = nullptr;
  GameObject* root = ScreenRoot(canvas, "SettingUI", group, 0.6f);
  // Laid out from the top, rows evenly spaced; resume and restart (shown during a run only) below them,
  // the privacy link on the bottom edge. The panel is as tall as what it shows (SettingUIHandler::TurnOn).
  constexpr float kWithButtons = 1320, kWithout = 980;
  // The popup is created at its full height of 1320. The rows hang from the panel's top edge and
  // the privacy link from its bottom edge, so at 980 the rows keep their places and only the link
  // moves up.
  RectTransform* pop = UiKit::Node(root->transform(), "Pop", {0.5f, 0.5f}, {900, kWithButtons});
  RectTransform* panel = Panel(pop->transform(), {900, kWithButtons});
  Transform& p = panel->transform();
  UiKit::Label(p, "Header", "SETTINGS", 96, {0.5f, 1.0f}, {800, 130}, {0, -110}, Color::White(), kInk, 8);
  Button* close = UiKit::Btn(p, "CloseBtn", "", Color::Hex(0xF0473A), kInk, {1.0f, 1.0f}, {120, 120}, {-40, -40});
  UiKit::Img(close->transform(), "X", SpriteShape::Cross, {0.5f, 0.5f}, {70, 70});

  // Makes a row of zero height whose origin lies fromTop units under the panel's top edge; the
  // sign flips because y grows upwards. The sound row's 285 becomes y -285, and its children are
  // placed around that line.
  auto row = [&](const char* name, float fromTop) {
    RectTransform* r = UiKit::Node(p, name, {0.5f, 1.0f}, {900, 0}, {0, -fromTop});
    return &r->transform();
  };
  SwitchRow<SoundController>(*row("SoundRow", 285), "SoundSwitch", "Sound", SpriteShape::Speaker, Color::Hex(0xFFB020), {});
  SwitchRow<VibrateController>(*row("VibrateRow", 435), "VibrateSwitch", "Vibration", SpriteShape::Phone,
                               Color::Hex(0xF0473A), {});

  Transform& sensi = *row("SensiRow", 575);
  UiKit::Label(sensi, "SensiCaption", "Steering sensitivity", 52, {0.5f, 0.5f}, {760, 80}, {}, kInk, Color::Clear(), 0);
  // The bar hangs 80 below its caption, at 655 from the top, which is why the next row starts only
  // at 800.
  Image* bar = UiKit::Img(sensi, "SensiSlider", SpriteShape::RoundedRect, {0.5f, 0.5f}, {680, 40}, {0, -80},
                          Color::Hex(0xD9D2C3));
  bar->raycastTarget = true;
  auto* slider = bar->gameObject().AddComponent<Slider>();
  Image* fill = UiKit::Img(bar->transform(), "Fill", SpriteShape::RoundedRect, {0, 0.5f}, {}, {}, Color::Hex(0x2F6BFF));
  fill->rectTransform()->Stretch();
  slider->fillRect = fill->rectTransform();
  Image* handle = UiKit::Img(bar->transform(), "Handle", SpriteShape::Circle, {0.5f, 0.5f}, {90, 90}, {}, Color::White());
  slider->handleRect = handle->rectTransform();
  // The slider works in the range 0 to 1. No starting value is set here, and the listener is
  // attached only after the range is in place.
  slider->minValue = 0.0f;
  slider->maxValue = 1.0f;

  Transform& graphics = *row("QualityRow", 800);
  UiKit::Img(graphics, "QualityIcon", SpriteShape::Star, {0.5f, 0.5f}, {100, 100}, {-300, 0});
  UiKit::Label(graphics, "QualityCaption", "Graphics", 62, {0.5f, 0.5f}, {360, 100}, {-60, 0}, kInk, Color::Clear(), 0);
  Button* quality = UiKit::Btn(graphics, "QualityBtn", "", Color::Hex(0x2F6BFF), kInk, {0.5f, 0.5f}, {240, 110}, {240, 0});
  auto* qualityControl = quality->gameObject().AddComponent<QualityController>();
  // The button has no fixed caption; the controller gets its label so that it can show the current
  // quality.
  qualityControl->label = quality->gameObject().GetComponentInChildren<Text>();
  quality->onClick.AddForever([qualityControl] { qualityControl->OnClick(); });

  // Resume and restart share one holder so they can be switched together. It lies 1055 below the
  // panel's top, beyond the short height of 980, so it must be hidden whenever that height is
  // used.
  RectTransform* holder = UiKit::Node(p, "BtnHolder", {0.5f, 1.0f}, {800, 320}, {0, -1055});
  Button* resume = WideBtn(holder->transform(), "ResumeBtn", "RESUME", Color::Hex(0x4CC552), {0, 85});
  Button* restart = WideBtn(holder->transform(), "RestartBtn", "RESTART", Color::Hex(0xFF9F1C), {0, -85});

  // The privacy policy, one tap away.
  Text* link = UiKit::Label(p, "PrivacyLink", "", 44, {0.5f, 0.0f}, {760, 70}, {0, 55}, kInk, Color::Clear(), 0);
  link->raycastTarget = true;
  UiKit::Label(p, "PrivacyCaption", "Privacy policy:", 44, {0.5f, 0.0f}, {420, 70}, {-70, 55}, kInk, Color::Clear(), 0)
      ->alignment = TextAnchor::MiddleRight;
  // Replaces the position and size given at creation so that caption and link read as one line:
  // the caption ends at -70 + 210 = 140, and the link starts at 225 - 85 = 140.
  link->rectTransform()->anchoredPosition = {225, 55};
  link->rectTransform()->sizeDelta = {170, 70};
  link->alignment = TextAnchor::MiddleLeft;
  link->gameObject().AddComponent<HyperLinkTest>()->title = link;

  auto* ui = root->AddComponent<SettingUIHandler>();
  ui->canvasGroup = group;
  ui->backButton = close;
  ui->popRect = pop;
  ui->btnHolder = &holder->gameObject();
  ui->panel = panel;
  // Looks up the sibling that Panel() created. The result is dereferenced directly, so the name
  // must match the one used there.
  ui->panelShadow = pop->transform().Find("PanelShadow")->gameObject().GetComponent<RectTransform>();
  ui->heightWithButtons = kWithButtons;
  ui->heightWithout = kWithout;
  ui->senciSlider = slider;
  // OnChangeSensi takes no argument, so the value has to come from the senciSlider pointer set
  // just above.
  slider->onValueChanged.AddForever([ui](float) { ui->OnChangeSensi(); });
  close->onClick.AddForever([ui] { ui->CloseBtn(); });
  resume->onClick.AddForever([ui] { ui->ResumeBtn(); });
  restart->onClick.AddForever([ui] { ui->RestartBtn(); });
  root->SetActive(false);
  return ui;
}

// Builds the connection-error popup. As in the settings, the panel and its shadow sit under a
// separate node, which is handed over as popup.rect, so moving or scaling that node carries
// everything but the backdrop.
ErrorNetworkUIHandler* FeedbackScreens::BuildErrorNetwork(GameObject& canvas) {
  CanvasGroup* group = nullptr;
  GameObject* root = ScreenRoot(canvas, "ErrorNetworkUI", group, 0.6f);
  RectTransform* pop = UiKit::Node(root->transform(), "Popup", {0.5f, 0.5f}, {860, 700});
  Transform& p = Panel(pop->transform(), {860, 700})->transform();
  UiKit::Label(p, "Header", "NO INTERNET", 88, {0.5f, 1.0f}, {800, 120}, {0, -110}, Color::White(), kInk, 8);
  UiKit::Img(p, "Icon", SpriteShape::Cross, {0.5f, 0.5f}, {150, 150}, {0, 85}, Color::Hex(0xF0473A));
  UiKit::Label(p, "Message", "Please check your connection and try again.", 50, {0.5f, 0.5f}, {760, 160}, {0, -95},
               kInk, Color::Clear(), 0);
  Button* ok = WideBtn(p, "CloseBtn", "OK", Color::Hex(0x2F6BFF), {0, -270});
  auto* ui = root->AddComponent<ErrorNetworkUIHandler>();
  ui->canvasGroup = group;
  ui->popup.rect = pop;
  // This button plays the click sound itself and then calls TurnOff, whereas the other screens'
  // buttons each call one method of their handler.
  ok->onClick.AddForever([ui] {
    SoundManager::Play(ui->world(), GameConfigs::CLICK_KEY, 0.7f);
    ui->TurnOff();
  });
  ui->backButton = ok;
  root->SetActive(false);
  return ui;
}

// Builds stand-alone copies of the two buy buttons and the fight button, plus the pointing hand,
// all hidden at first. The warrior and fight copies pass their clicks on to the start screen's
// originals, so the real purchase and start logic runs. Both the handler and the router receive
// the holders.
TutorialUIHandler* FeedbackScreens::BuildTutorial(World& world, GameObject& canvas, GamePlayUIController& router) {
  // Drawn above the router's dark panel, in the screens' column.
  GameObject* frameGo = world.Find("ScreenFrame");
  // Without a ScreenFrame in the world the copies go straight onto the canvas.
  Transform& parent = frameGo ? frameGo->transform() : canvas.transform();
  RectTransform* copies = UiKit::Node(parent, "TutorialUI", {0.5f, 0.5f}, {1080, 1920});
  copies->Stretch();
  GameStartUIHandler* start = router.gameStartUIHandler;
  // Gives the first buy button found under the holder, or null when the holder is null or has
  // none. Callers must accept null: the copy then shows no price, and a click on the warrior copy
  // does nothing.
  auto sourceOf = [](GameObject* holder) -> BuyUnitBtn* {
    if (!holder) return nullptr;
    auto all = holder->GetComponentsInChildren<BuyUnitBtn>(true);
    return all.empty() ? nullptr : all.front();
  };
  BuyUnitBtn* warrior = start ? sourceOf(start->buyMeleeBtn) : nullptr;
  BuyUnitBtn* archer = start ? sourceOf(start->buyRangeBtn) : nullptr;

  // Each copy is a holder with the button and its shadow, where the start screen's own button is.
  auto copy = [&](const char* name, const char* caption, Color face, Vec2 pos, Vec2 size) {
    // Only the holder is switched off, not the button inside it, so activating the holder is
    // enough to show the whole copy. The button is what gets returned, so the holder is reached
    // later through Parent().
    RectTransform* holder = UiKit::Node(copies->transform(), name, {0.5f, 0.0f}, size, pos);
    Button* b = UiKit::Btn(holder->transform(), std::string(name) + "Btn", caption, face, kInk, {0.5f, 0.5f}, size);
    holder->gameObject().SetActive(false);
    return b;
  };
  // The buy copies show the caption and the live price, as the start screen's buttons do.
  auto buyCopy = [&](const char* name, const char* caption, Color face, SpriteShape icon, Vec2 pos, BuyUnitBtn* source,
                     CombatType type) {
    // The caption passed on is empty because the title is a separate label, leaving room for the
    // icon above it and the price below.
    Button* b = copy(name, "", face, pos, {300, 210});
    Transform& t = b->transform();
    UiKit::Img(t, "Icon", icon, {0.5f, 0.68f}, {84, 84}, {}, Color::White());
    UiKit::Label(t, "Title", caption, 40, {0.5f, 0.42f}, {290, 50});
    UiKit::Img(t, "Coin", SpriteShape::Coin, {0.25f, 0.17f}, {52, 52});
    Text* price = UiKit::Label(t, "Price", "", 48, {0.58f, 0.17f}, {200, 60}, {}, Color::Hex(0xFFD34D), kInk, 5);
    // The mirror is added only when there is an original to follow; otherwise the price label
    // stays empty.
    if (source) {
      auto* mirror = b->gameObject().AddComponent<MirrorPrice>();
      mirror->from = source;
      mirror->type = type;
      mirror->to = price;
    }
    return b;
  };
  Button* melee = buyCopy("TutorialBuyMelee", "WARRIOR", Color::Hex(0x2E86FF), SpriteShape::Sword, {-345, 150}, warrior, CombatType::Melee);
  Button* range = buyCopy("TutorialBuyRange", "ARCHER", Color::Hex(0x19C6C0), SpriteShape::Arrow, {345, 150}, archer, CombatType::Range);
  // The fight copy covers x -165 to 165, and the 300-wide buy copies at -345 and 345 begin at 195
  // on either side, which leaves gaps of 30. Widening any of them uses up that gap.
  Button* fight = copy("TutorialFight", "FIGHT!", Color::Hex(0xF0473A), {0, 150}, {330, 210});
  Image* pointer = UiKit::Img(copies->transform(), "Hand", SpriteShape::Hand, {0.5f, 0.5f}, {150, 150});
  pointer->rectTransform()->pivot = {0.42f, 0.97f};  // the fingertip, so the hand points at the spot
  pointer->gameObject().SetActive(false);

  auto* ui = copies->gameObject().AddComponent<TutorialUIHandler>();
  ui->buyMeleeBtn = &melee->transform().Parent()->gameObject();
  ui->buyRangeBtn = &range->transform().Parent()->gameObject();
  ui->fightBtn = &fight->transform().Parent()->gameObject();
  ui->handImg = &pointer->gameObject();
  melee->onClick.AddForever([warrior] {
    if (warrior) warrior->Sell();
  });
  // The archer step is passed over at once; its copy only closes it.
  range->onClick.AddForever([&world] { TutorialManager::EndStep2(world).Raise(); });
  fight->onClick.AddForever([start] {
    if (start) start->StartBtn();
  });
  // The router gets the same holders as the handler, so both switch the same objects.
  router.tutorialUIHandler = ui;
  router.tutorialBuyMeleeBtn = ui->buyMeleeBtn;
  router.tutorialBuyRangeBtn = ui->buyRangeBtn;
  router.tutorialFightBtn = ui->fightBtn;
  return ui;
}

// Adds the feedback screens to a level that already has its router. The start and run handlers are
// read from the router during this call, so setting them afterwards has no effect on the gear
// buttons or the tutorial's copies.
void FeedbackScreens::BuildMain(World& world, GameObject& canvas, GamePlayUIController& router) {
  world.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
  GameServices::Of(world).Fill<TutorialService>(world);
  // The settings are also reachable from the board phase's home screen, top left.
  // The settings are reachable from the board phase's home screen and from the run's HUD, top left.
  GamePlayUIController* r = &router;
  // The click handler copies the pointer r, not a reference to this function's local variable, so
  // it stays valid after BuildMain returns.
  auto gearOn = [r](Transform& screen, const char* name) {
    Button* gear = UiKit::Btn(screen, name, "", Color::Hex(0x5B6CFF), kInk, {0.0f, 1.0f}, {120, 120}, {95, -110});
    UiKit::Img(gear->transform(), "Gear", SpriteShape::Gear, {0.5f, 0.5f}, {84, 84});
    gear->onClick.AddForever([r] { r->SettingUiOpen(); });
  };
  // Without a start screen the gear goes on the canvas itself; without a run screen the second
  // gear is simply left out.
  gearOn(router.gameStartUIHandler ? router.gameStartUIHandler->transform() : canvas.transform(), "HomeSettingBtn");
  if (router.runnerUIHandler) gearOn(router.runnerUIHandler->transform(), "RunSettingBtn");
  BuildTutorial(world, canvas, router);
  canvas.AddComponent<TutorialBanner>();
  // The master assigned next is looked up once, here, so the ZuboMasterManager has to exist before
  // BuildMain is called.
  SettingUIHandler* settings = BuildSettings(canvas);
  // During the run its resume and restart act on the master.
  settings->master = ZuboMasterManager::Instance(world);
  router.settingUIHandler = settings;
  router.errorNetworkUIHandler = BuildErrorNetwork(canvas);
  // The consent screen gets a canvas of its own with a fixed sorting order, so its place does not
  // depend on the order of the screens built above.
  router.privacyPolicyUIHandler = BuildPrivacy(*UiKit::MakeCanvas(world, "ConsentCanvas", FeedbackScreens::kConsentCanvasOrder));
}
