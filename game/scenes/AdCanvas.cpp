/*
 * Draws what the ad network asks for: a full-screen ad, views along the bottom edge and a consent
 * form, built from UiKit nodes when requested and destroyed when dismissed. Awake registers the
 * canvas as the network's presenter. A full-screen ad goes through OpenFullScreen, repeated
 * UpdateFullScreen calls and CloseFullScreen; its buttons only run the callbacks that came with
 * the ad, so removing it is left to the caller. Bottom views are kept by format in views_, and the
 * consent form removes itself once a choice is made.
 */
#include "game/scenes/AdCanvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiKit.h"
#include "game/screens/ScreenFrame.h"
#include "game/services/AdArt.h"

using namespace engine;
using namespace engine::ui;
using engine::ads::AdFormat;

namespace {
const Color kInk = Color::Hex(0x1B3A8A);
const Color kGreen = Color::Hex(0x39B54A);

// The small "Ad" mark every ad carries.
void AdMark(Transform& parent, Vec2 anchor, Vec2 pos) {
  Image* tag = UiKit::Img(parent, "AdMark", SpriteShape::RoundedRect, anchor, {84, 50}, pos, Color::Hex(0xFFC629));
  UiKit::Label(tag->transform(), "AdMarkText", "Ad", 34, {0.5f, 0.5f}, {84, 50}, {}, Color::Hex(0x3A2A00),
               Color::Clear(), 0);
}

// Ad texts are written by advertisers: keep each on its line, shrunk to fit, so none runs into the next.
Text* OneLine(Text* t, float minSize) {
  t->wrap = false;
  t->bestFit = true;
  t->minSize = minSize;
  return t;
}
// Applies the same fitting to a button's caption, found among its children; a button without text
// is left as it is.
void OneLine(Button* b, float minSize) {
  if (Text* t = b->gameObject().GetComponentInChildren<Text>()) OneLine(t, minSize);
}

// Stacks three centred layers from back to front, each sized from the picture: at size 330 the
// glow is 561 wide and the disc 379.5.
void Art(Transform& parent, const std::string& art, Vec2 anchor, float size, Vec2 pos) {
  UiKit::Img(parent, "ArtGlow", SpriteShape::SoftCircle, anchor, {size * 1.7f, size * 1.7f}, pos,
             Color(1, 1, 1, 0.7f));
  UiKit::Img(parent, "ArtDisc", SpriteShape::Circle, anchor, {size * 1.15f, size * 1.15f}, pos,
             Color(1, 1, 1, 0.45f));
  UiKit::Img(parent, "Art", AdArt::ShapeFor(art), anchor, {size, size}, pos, AdArt::ColorFor(art));
}
}  // namespace

void AdCanvas::Awake() {
  // Registration happens only here, so network has to be assigned before Awake runs.
  if (network) network->SetPresenter(this);
  // Scaled as the screens are, so on a wide window an ad takes no more of the column than on a phone and
  // the full-screen card fits the window's height; the bottom views keep to the column.
  if (!column_) {
    RectTransform* col = UiKit::Node(transform(), "AdColumn", {0.5f, 0.5f}, {});
    col->gameObject().AddComponent<ScreenFrame>();
    column_ = &col->transform();
  }
}

// Falls back to the canvas itself as long as Awake has not built the column.
Transform& AdCanvas::Column() { return column_ ? *column_ : transform(); }

void AdCanvas::OnDestroy() {
  // Unregisters only if this canvas is still the presenter, so one that has taken over in the
  // meantime stays registered.
  if (network && network->Presenter() == this) network->SetPresenter(nullptr);
}

// ---- Full screen ----

void AdCanvas::OpenFullScreen(const FullScreen& ad) {
  // Only one full-screen ad exists at a time. An earlier one is removed without its onClose being
  // called, and this must come before the build, since it resets the pointers the build fills in.
  CloseFullScreen();
  fullFormat_ = ad.format;
  onClose_ = ad.onClose;
  onClick_ = ad.onClick;
  BuildFullScreen(ad);
}

void AdCanvas::BuildFullScreen(const FullScreen& ad) {
  Transform& root = transform();
  // Hangs on the canvas rather than on the column, so the stretched backdrop covers the sides of a
  // wide window too.
  RectTransform* node = UiKit::Node(root, "FullScreenAd", {0.5f, 0.5f}, {});
  node->Stretch();
  full_ = &node->gameObject();
  Transform& t = node->transform();
  // The backdrop takes every press meant for the game underneath.
  Image* back = UiKit::Img(t, "Backdrop", SpriteShape::None, {0.5f, 0.5f}, {});
  back->rectTransform()->Stretch();
  back->color = Color(0.03f, 0.06f, 0.16f, 0.94f);
  back->raycastTarget = true;
  UiKit::Img(t, "Rays", SpriteShape::SoftCircle, {0.5f, 0.62f}, {1500, 1500}, {}, Color::Hex(0x3FA9F5, 0.45f));

  // The shadow is 60 larger each way and sits 30 lower, so its top lines up with the card's (710 -
  // 30 = 680) while 60 units show below.
  UiKit::Img(t, "CardShadow", SpriteShape::Shadow, {0.5f, 0.5f}, {960, 1420}, {0, -30});
  Image* card = UiKit::Img(t, "Card", SpriteShape::Panel, {0.5f, 0.5f}, {900, 1360}, {}, Color::Hex(0xFFF6E0));
  Transform& c = card->transform();
  Image* header = UiKit::Img(c, "Header", SpriteShape::RoundedRect, {0.5f, 1.0f}, {860, 560}, {0, -300},
                             Color::Hex(0x6FC8FF));
  Art(header->transform(), ad.creative.art, {0.5f, 0.5f}, 330, {0, 10});
  UiKit::Img(header->transform(), "Star1", SpriteShape::Star, {0.14f, 0.78f}, {90, 90}, {}, Color::Hex(0xFFE27A));
  UiKit::Img(header->transform(), "Star2", SpriteShape::Star, {0.86f, 0.26f}, {70, 70}, {}, Color::Hex(0xFFE27A));
  UiKit::Img(header->transform(), "Coin", SpriteShape::Coin, {0.84f, 0.8f}, {100, 100}, {}, Color::White());
  AdMark(c, {0.0f, 1.0f}, {70, -45});
  UiKit::Label(c, "Headline", ad.creative.headline, 66, {0.5f, 0.5f}, {840, 120}, {0, -20}, Color::White(), kInk, 8);
  Text* body = UiKit::Label(c, "Body", ad.creative.body, 44, {0.5f, 0.5f}, {780, 200}, {0, -170}, Color::Hex(0x4A3A2A),
                            Color::Clear(), 0);
  body->wrap = true;
  UiKit::Label(c, "Advertiser", ad.creative.advertiser, 36, {0.5f, 0.5f}, {700, 60}, {0, -290},
               Color::Hex(0x8A7A6A), Color::Clear(), 0);
  Button* cta = UiKit::Btn(c, "CallToAction", ad.creative.callToAction, kGreen, Color::Hex(0x1E6B27), {0.5f, 0.0f},
                           {600, 160}, {0, 180});
  // Reads onClick_ at the moment of the press. The ad stays open, because nothing here closes it.
  cta->onClick.AddForever([this] {
    if (onClick_) onClick_();
  });

  // Stays blank until the first UpdateFullScreen fills it in.
  countdown_ = UiKit::Label(t, "Countdown", "", 54, {0.5f, 0.955f}, {800, 90}, {}, Color::White(), kInk, 6);
  // Only rewarded ads get a bar; for other formats progressFill_ stays null, as CloseFullScreen
  // left it.
  if (ad.format == AdFormat::Rewarded) {
    Image* track = UiKit::Img(t, "ProgressTrack", SpriteShape::RoundedRect, {0.5f, 0.905f}, {800, 34}, {},
                              Color(1, 1, 1, 0.25f));
    // 792 by 26 inside a track of 800 by 34 leaves an even rim of 4 units.
    progressFill_ = UiKit::Img(track->transform(), "ProgressFill", SpriteShape::RoundedRect, {0.5f, 0.5f}, {792, 26},
                               {}, Color::Hex(0xFFD34D));
    // The filled type is what makes the fill amount crop the image from one side instead of
    // drawing it whole.
    progressFill_->type = ImageType::Filled;
    progressFill_->fillMethod = FillMethod::Horizontal;
    progressFill_->SetFillAmount(0);
  }
  Image* close = UiKit::Img(t, "CloseAd", SpriteShape::Circle, {0.915f, 0.955f}, {120, 120}, {}, Color(0, 0, 0, 0.55f));
  // The disc takes the press; the cross on top is only a picture.
  close->raycastTarget = true;
  UiKit::Img(close->transform(), "CloseCross", SpriteShape::Cross, {0.5f, 0.5f}, {60, 60}, {}, Color::White());
  auto* b = close->gameObject().AddComponent<Button>();
  b->onClick.AddForever([this] {
    if (onClose_) onClose_();
  });
  closeBtn_ = &close->gameObject();
  // Hidden from the start, so the ad cannot be dismissed before UpdateFullScreen reports it
  // closable.
  closeBtn_->SetActive(false);
}

void AdCanvas::UpdateFullScreen(const Progress& p) {
  if (!full_) return;
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
  // keeps float noise such as 3.00001 from reading 4.
  const int secs = int(std::ceil(p.secondsLeft - 1e-4f));
  if (fullFormat_ == AdFormat::Rewarded) {
    if (countdown_)
      countdown_->SetText(p.rewardEarned ? "Reward earned! Close the ad" : "Reward in " + std::to_string(secs) + " s");
    if (progressFill_ && network) {
      const float total = network->Config().rewardedSeconds;
      // With a total of 30 seconds and 12 left the bar stands at 0.6. A total of zero or less
      // shows a full bar instead of dividing by it.
      progressFill_->SetFillAmount(total > 0 ? 1.0f - p.secondsLeft / total : 1.0f);
    }
  } else if (countdown_) {
    // Once the ad can be closed the text is emptied and the close button takes over.
    countdown_->SetText(p.closable ? "" : "Close in " + std::to_string(secs));
  }
  if (closeBtn_) closeBtn_->SetActive(p.closable);
}

// Destroying the root takes its children along, so the pointers to them are cleared as well;
// UpdateFullScreen and CloseButton rely on null to mean that no ad is open. Does nothing harmful
// when none is, and does not call onClose_.
void AdCanvas::CloseFullScreen() {
  if (full_) world().Destroy(full_);
  full_ = nullptr;
  countdown_ = nullptr;
  progressFill_ = nullptr;
  closeBtn_ = nullptr;
}

// Gives null while the button is hidden, so a caller gets it only when closing is allowed.
Button* AdCanvas::CloseButton() const {
  return closeBtn_ && closeBtn_->ActiveSelf() ? closeBtn_->GetComponent<Button>() : nullptr;
}

// ---- Bottom views ----

GameObject* AdCanvas::BuildStrip(const View& view) {
  // Only an expanded collapsible banner takes the tall layout; once collapsed it looks like any
  // other strip.
  const bool tall = view.format == AdFormat::CollapsibleBanner && view.expanded;
  const float h = tall ? 560.0f : 150.0f;
  // The node is placed by its centre, so lifting it by half its height rests it on the bottom
  // edge: a 150-high strip sits at 75.
  RectTransform* node = UiKit::Node(Column(), std::string("Ad_") + ads::AdFormatKey(view.format), {0.5f, 0.0f},
                                    {1080, h}, {0, h * 0.5f});
  Transform& t = node->transform();
  Image* back = UiKit::Img(t, "Back", SpriteShape::None, {0.5f, 0.5f}, {});
  back->rectTransform()->Stretch();
  back->color = Color::Hex(0xFFFDF5);
  back->raycastTarget = true;
  UiKit::Img(t, "TopLine", SpriteShape::None, {0.5f, 1.0f}, {1080, 6}, {0, -3}, Color::Hex(0xD8CDB8));
  auto* press = back->gameObject().AddComponent<Button>();
  // Calling an empty std::function throws, so a view without a handler gets one that does nothing.
  press->onClick.AddForever(view.onClick ? view.onClick : [] {});
  const std::string& art = view.creative.art;
  if (tall) {
    Image* header = UiKit::Img(t, "Header", SpriteShape::RoundedRect, {0.5f, 1.0f}, {1040, 270}, {0, -160},
                               Color::Hex(0x6FC8FF));
    Art(header->transform(), art, {0.5f, 0.5f}, 170, {});
    OneLine(UiKit::Label(t, "Headline", view.creative.headline, 56, {0.5f, 0.0f}, {900, 80}, {0, 200}, Color::White(),
                         kInk, 7),
            30);
    // The caption may shrink to 24 before it would outgrow the button.
    OneLine(UiKit::Btn(t, "CallToAction", view.creative.callToAction, kGreen, Color::Hex(0x1E6B27), {0.5f, 0.0f},
                       {420, 110}, {0, 80}),
            24);
    Image* collapse = UiKit::Img(t, "Collapse", SpriteShape::Circle, {0.93f, 1.0f}, {96, 96}, {0, -60},
                                 Color(0, 0, 0, 0.5f));
    Image* arrow = UiKit::Img(collapse->transform(), "CollapseArrow", SpriteShape::Arrow, {0.5f, 0.5f}, {52, 52}, {},
                              Color::White());
    arrow->rectTransform()->rotation = -90;
    collapse->raycastTarget = true;
    auto* b = collapse->gameObject().AddComponent<Button>();
    b->onClick.AddForever(view.onCollapse ? view.onCollapse : [] {});
  } else {
    // The compact row is laid out to avoid overlaps across 1080 units: the icon spans 25 to 145,
    // the texts 190 to 750 and the button 805 to 1055. Widening one part means moving its
    // neighbours.
    Image* icon = UiKit::Img(t, "IconBack", SpriteShape::RoundedRect, {0.0f, 0.5f}, {120, 120}, {85, 0},
                             Color::Hex(0x6FC8FF));
    UiKit::Img(icon->transform(), "Icon", AdArt::ShapeFor(art), {0.5f, 0.5f}, {92, 92}, {}, AdArt::ColorFor(art));
    Text* head = UiKit::Label(t, "Headline", view.creative.headline, 44, {0.0f, 0.5f}, {560, 70}, {470, 22}, kInk,
                              Color::Clear(), 0);
    // Left alignment makes headline and advertiser start at the same x whatever their length.
    head->alignment = TextAnchor::MiddleLeft;
    head->bold = true;
    OneLine(head, 24);
    Text* sub = UiKit::Label(t, "Advertiser", view.creative.advertiser, 32, {0.0f, 0.5f}, {560, 50}, {470, -36},
                             Color::Hex(0x8A7A6A), Color::Clear(), 0);
    sub->alignment = TextAnchor::MiddleLeft;
    OneLine(sub, 20);
    OneLine(UiKit::Btn(t, "CallToAction", view.creative.callToAction, kGreen, Color::Hex(0x1E6B27), {1.0f, 0.5f},
                       {250, 100}, {-150, 0}),
            20);
  }
  AdMark(t, {0.0f, 1.0f}, {48, -28});
  return &node->gameObject();
}

GameObject* AdCanvas::BuildMRec(const View& view) {
  // A centre at 400 with a height of 750 leaves a gap of 25 below the box.
  RectTransform* node = UiKit::Node(Column(), "Ad_mrec", {0.5f, 0.0f}, {900, 750}, {0, 400});
  Transform& t = node->transform();
  Image* back = UiKit::Img(t, "Back", SpriteShape::Panel, {0.5f, 0.5f}, {900, 750}, {}, Color::Hex(0xFFFDF5));
  back->raycastTarget = true;
  auto* press = back->gameObject().AddComponent<Button>();
  press->onClick.AddForever(view.onClick ? view.onClick : [] {});
  // Measured from the bottom of the box, the header covers 330 to 730, the headline 205 to 295 and
  // the button 50 to 170, so the three stay apart.
  Image* header = UiKit::Img(t, "Header", SpriteShape::RoundedRect, {0.5f, 1.0f}, {860, 400}, {0, -220},
                             Color::Hex(0x6FC8FF));
  Art(header->transform(), view.creative.art, {0.5f, 0.5f}, 240, {});
  OneLine(UiKit::Label(t, "Headline", view.creative.headline, 56, {0.5f, 0.0f}, {820, 90}, {0, 250}, Color::White(),
                       kInk, 7),
          30);
  OneLine(UiKit::Btn(t, "CallToAction", view.creative.callToAction, kGreen, Color::Hex(0x1E6B27), {0.5f, 0.0f}, {420, 120},
             {0, 110}),
          24);
  AdMark(t, {0.0f, 1.0f}, {60, -40});
  return &node->gameObject();
}

void AdCanvas::ShowView(const View& view) {
  // Showing a format again replaces its view, which keeps one per format and avoids leaking the
  // old object. A built strip is never resized, so a collapsible banner changes height by being
  // shown again with the other expanded value. Views of different formats do not remove each
  // other.
  HideView(view.format);
  views_[view.format] = view.format == AdFormat::MRec ? BuildMRec(view) : BuildStrip(view);
}

void AdCanvas::HideView(AdFormat format) {
  auto it = views_.find(format);
  // Hiding a format that is not on show does nothing, which lets ShowView call this
  // unconditionally.
  if (it == views_.end()) return;
  world().Destroy(it->second);
  views_.erase(it);
}

GameObject* AdCanvas::ViewObject(AdFormat format) const {
  auto it = views_.find(format);
  return it == views_.end() ? nullptr : it->second;
}

// ---- Consent form ----

void AdCanvas::OpenConsentForm(std::function<void(bool)> onChoice) {
  // Opening the form again drops the pending one, and the callback of that earlier form is not
  // called.
  if (consent_) world().Destroy(consent_);
  RectTransform* node = UiKit::Node(transform(), "ConsentForm", {0.5f, 0.5f}, {});
  node->Stretch();
  consent_ = &node->gameObject();
  Transform& t = node->transform();
  Image* back = UiKit::Img(t, "Backdrop", SpriteShape::None, {0.5f, 0.5f}, {});
  back->rectTransform()->Stretch();
  back->color = Color(0, 0, 0, 0.7f);
  // Blocks presses on whatever lies beneath until a choice is made; the backdrop has no button, so
  // tapping beside the panel does not dismiss the form.
  back->raycastTarget = true;
  Image* panel = UiKit::Img(t, "Panel", SpriteShape::Panel, {0.5f, 0.5f}, {940, 1000}, {}, Color::Hex(0xFFF6E0));
  Transform& p = panel->transform();
  UiKit::Label(p, "Title", "Your privacy", 70, {0.5f, 1.0f}, {860, 110}, {0, -110}, Color::White(), kInk, 8);
  Text* body = UiKit::Label(p, "Body",
                            "Merge Rescue and its ad partners would like to use your data to show you ads that suit "
                            "you and to measure them. You can change your choice later in the settings.",
                            42, {0.5f, 0.5f}, {820, 420}, {0, 90}, Color::Hex(0x4A3A2A), Color::Clear(), 0);
  body->wrap = true;
  // Each button keeps its own copy of this closure, and with it of onChoice, because presses
  // arrive long after this function has returned.
  auto choose = [this, onChoice](bool yes) {
    if (consent_) world().Destroy(consent_);
    // The form is let go before the callback runs, so an onChoice that opens a new form does not
    // have that one destroyed here.
    consent_ = nullptr;
    if (onChoice) onChoice(yes);
  };
  UiKit::Btn(p, "Consent", "Consent", kGreen, Color::Hex(0x1E6B27), {0.5f, 0.0f}, {640, 140}, {0, 300})
      ->onClick.AddForever([choose] { choose(true); });
  // Same size as the button above it: they span 230 to 370 and 50 to 190 from the panel's bottom,
  // 40 units apart.
  UiKit::Btn(p, "DoNotConsent", "Do not consent", Color::Hex(0x8A96A8), Color::Hex(0x3A4250), {0.5f, 0.0f},
             {640, 140}, {0, 120})
      ->onClick.AddForever([choose] { choose(false); });
}
