/*
 * Assembles the whole popup in code: one canvas object with a PopupController, a dimming image, a
 * card for each popup type and a shared close button. Small helpers stack on each other, from a
 * bare rectangle through images, labels and buttons up to a card. Each finished card is pushed
 * into the controller's m_Pops, and each button's handler calls back into the controller or the
 * rating component. The cards all sit at the same place, so the popup looks right only after the
 * controller's Start has switched off those that don't match its type.
 */
#include "game/services/PopupTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/PopupController.h"
#include "game/services/RateController.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Creates a child on the UI layer with its pivot at its centre, so a position given with a centre
// anchor is the offset between the two centres. The other helpers' arithmetic relies on that.
RectTransform* Node(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos = {}) {
  GameObject* go = parent.gameObject().world().CreateObject(name, &parent);
  go->SetLayer(kUiLayer);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Place(anchor, size, pos);
  rt->pivot = {0.5f, 0.5f};
  return rt;
}

Image* Img(Transform& parent, const std::string& name, SpriteShape shape, Vec2 size, Vec2 pos, Color color) {
  auto* img = Node(parent, name, {0.5f, 0.5f}, size, pos)->gameObject().AddComponent<Image>(shape);
  img->color = color;
  // Images ignore touches unless the caller turns this on, so shadows, ribbons and star pictures
  // can't swallow a tap meant for a button.
  img->raycastTarget = false;
  // These shapes are drawn at many sizes; slicing keeps their corners from being stretched with
  // the rest.
  if (shape == SpriteShape::Button || shape == SpriteShape::Panel || shape == SpriteShape::Shadow ||
      shape == SpriteShape::RoundedRect)
    img->type = ImageType::Sliced;
  return img;
}

Text* Label(Transform& parent, const std::string& name, const std::string& text, float size, Vec2 box, Vec2 pos,
            Color color = Color::White(), Color outline = Color::Hex(0x2A1A0E), float outlineWidth = 5) {
  auto* t = Node(parent, name, {0.5f, 0.5f}, box, pos)->gameObject().AddComponent<Text>(text);
  t->fontSize = size;
  t->color = color;
  t->outlineColor = outline;
  t->outlineWidth = outlineWidth;
  // A label without an outline also gets no shadow, which is how the message and link texts come
  // out flat.
  t->shadowColor = outlineWidth > 0 ? Color(0, 0, 0, 0.35f) : Color::Clear();
  t->shadowOffset = {0, -5};
  return t;
}

// Builds the shadow as a sibling made before the face, then puts the Button on the face image,
// whose touches are switched on for it. The caption scales with the height: a button 130 high gets
// text of size 52.
Button* Btn(Transform& parent, const std::string& name, const std::string& caption, Color face, Color ink, Vec2 size,
            Vec2 pos) {
  Img(parent, name + "Shadow", SpriteShape::Shadow, size + Vec2{40, 40}, pos + Vec2{0, -14}, Color::White());
  Image* img = Img(parent, name, SpriteShape::Button, size, pos, face);
  img->raycastTarget = true;
  auto* b = img->gameObject().AddComponent<Button>();
  Label(img->transform(), name + "Text", caption, size.y * 0.4f, size - Vec2{20, 0}, {0, 6}, Color::White(), ink, 6);
  return b;
}

// A card with a ribbon title and a message; returns the card.
BrixPopup* Panel(Transform& root, const std::string& name, PopupType type, bool closeable, const std::string& title,
                 const std::string& message, float height, Color ribbon) {
  RectTransform* card = Node(root, name, {0.5f, 0.5f}, {880, height}, {0, 40});
  Img(card->transform(), "Shadow", SpriteShape::Shadow, {940, height + 60}, {0, -20}, Color::White());
  Img(card->transform(), "Card", SpriteShape::Panel, {880, height}, {}, Color::Hex(0xFFF6E0));
  // Centred on the card's top edge, so half of the ribbon stands out above the card.
  Img(card->transform(), "Ribbon", SpriteShape::Button, {620, 150}, {0, height / 2}, ribbon);
  Text* head = Label(card->transform(), "Title", title, 76, {560, 120}, {0, height / 2 + 8});
  // A title stays on one line and may shrink from 76 down to 40 to fit its box.
  head->wrap = false;
  head->bestFit = true;
  head->minSize = 40;
  // The text hangs at a fixed distance from the top, whatever the height. On a card 620 high its
  // centre is at 80 and its box runs from 210 down to -50, which clears an OK button at -200 whose
  // top edge is at -135.
  Text* msg = Label(card->transform(), "Message", message, 50, {760, 260}, {0, height / 2 - 230},
                    Color::Hex(0x5A3A1E), Color::Clear(), 0);
  msg->wrap = true;
  auto* p = card->gameObject().AddComponent<BrixPopup>();
  p->type = type;
  p->isCloseable = closeable;
  return p;
}

}  // namespace

// Leaves m_Type at the controller's default, so the caller picks the popup by setting it before
// the controller's Start runs.
GameObject* BuildPopupTemplate(World& world, const PopupTemplateSettings& settings) {
  GameObject* canvasObject = world.CreateObject("UICanvas");
  canvasObject->SetLayer(kUiLayer);
  canvasObject->AddComponent<Canvas>()->sortOrder = 900;  // above the game's screens, below the ads and the consent
  Transform& root = canvasObject->transform();
  auto* controller = canvasObject->AddComponent<PopupController>();
  controller->storePageUrl = settings.storePageUrl;

  // Made before the cards, so it comes first among the canvas's children.
  Image* dim = Img(root, "Dim", SpriteShape::None, {}, {}, Color(0.02f, 0.04f, 0.1f, 0.62f));
  dim->rectTransform()->Stretch();
  dim->raycastTarget = true;  // the game under the popup takes no touches

  const Color green = Color::Hex(0x4CC24A), blue = Color::Hex(0x3C8DEB), orange = Color::Hex(0xF39A1E);
  const Color ink = Color::Hex(0x1E4A12);

  // Builds a closeable card whose single OK button does the same as the close button. It suits the
  // types that only tell the player something.
  auto simple = [&](const std::string& name, PopupType type, const std::string& title, const std::string& text) {
    BrixPopup* p = Panel(root, name, type, true, title, text, 620, blue);
    Button* ok = Btn(p->transform(), name + "Ok", "OK", green, ink, {360, 130}, {0, -200});
    // The handler holds a Ref and tests it before use, because the controller may be gone by the
    // time the click is delivered. The other handlers below follow the same pattern.
    Ref<PopupController> c = controller;
    ok->onClick.AddForever([c] {
      if (c) c->OnClose();
    });
    controller->m_Pops.push_back(p);
  };
  simple("SimplePopup", PopupType::SIMPLE, "THANK YOU!", "Thanks for your feedback! We read every word.");
  simple("LackOfResourcePopup", PopupType::LACK_OF_RESOURCE, "NOT ENOUGH", "You need more coins for this.");
  simple("ProgressPopup", PopupType::PROGRESS, "PLEASE WAIT", "Working on it...");
  simple("ConfirmPurchasedPopup", PopupType::CONFIRM_PURCHASED, "PURCHASED", "Your purchase is ready.");
  simple("BonusPopup", PopupType::BONUS, "BONUS!", "A bonus is waiting for you.");
  simple("RewardPopup", PopupType::REWARD, "REWARD!", "You earned a reward.");

  {  // Rating
    BrixPopup* p = Panel(root, "RatePopup", PopupType::RATE, true, "RATE US",
                         "Enjoying Merge Rescue? Tap the stars!", 900, orange);
    auto* rate = p->gameObject().AddComponent<RateController>();
    rate->supportEmail = settings.supportEmail;
    for (int i = 0; i < 5; ++i) {
      // The centres fall at -300, -150, 0, 150 and 300; stars 140 wide leave gaps of 10.
      Vec2 pos{-300.0f + 150.0f * i, 40};
      RectTransform* star = Node(p->transform(), "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {140, 140}, pos);
      // An invisible circle takes the touches for the star, since the two pictures laid over it
      // have theirs switched off.
      auto* hit = star->gameObject().AddComponent<Image>(SpriteShape::Circle);
      hit->color = Color::Clear();
      hit->raycastTarget = true;
      // Has to be added before RateItemHandler, whose Awake looks for a Button on this object and
      // subscribes to its click.
      star->gameObject().AddComponent<Button>();
      Image* off = Img(star->transform(), "Off", SpriteShape::Star, {130, 130}, {}, Color(0.42f, 0.4f, 0.46f, 0.5f));
      Image* on = Img(star->transform(), "On", SpriteShape::Star, {138, 138}, {}, Color::Hex(0xFFC928));
      auto* item = star->gameObject().AddComponent<RateItemHandler>();
      item->m_EnableSprite = on;
      item->m_DisableSprite = off;
      // The pictures are handed over only after the handler was added, so its Awake may have had
      // nothing to switch; hiding the lit one here makes the star start unlit.
      on->gameObject().SetActive(false);
      // The order of this list matters: RateController::Start numbers the stars by it, so it must
      // run from left to right.
      rate->m_RateItems.push_back(item);
    }
    Button* submit = Btn(p->transform(), "RateSubmit", "SUBMIT", green, ink, {420, 140}, {0, -190});
    Ref<RateController> r = rate;
    submit->onClick.AddForever([r] {
      if (r) r->Rate();
    });
    Text* link = Label(p->transform(), "FeedbackLink", "Send us your feedback", 42, {600, 70}, {0, -330},
                       Color::Hex(0x2F6FC9), Color::Clear(), 0);
    Img(p->transform(), "FeedbackUnderline", SpriteShape::RoundedRect, {440, 5}, {0, -356}, Color::Hex(0x2F6FC9));
    // Text needs touches switched on here for the Button added next to receive the tap.
    link->raycastTarget = true;
    link->gameObject().AddComponent<Button>()->onClick.AddForever([r] {
      if (r) r->SendEmail();
    });
    controller->m_Pops.push_back(p);
  }
  {  // Update
    BrixPopup* p = Panel(root, "UpdatePopup", PopupType::UPDATE, true, "NEW VERSION",
                         "A new version is out, with new heroes and fixes. Update now!", 720, green);
    Button* update = Btn(p->transform(), "UpdateButton", "UPDATE", orange, Color::Hex(0x6A3400), {440, 140}, {0, -230});
    Ref<PopupController> c = controller;
    update->onClick.AddForever([c] {
      if (c) {
        // Neither call closes the popup, so it is still there when the player returns from the
        // store page.
        c->OnUpdateButtonClick();
        c->UpdateClick();
      }
    });
    controller->m_Pops.push_back(p);
  }
  {  // Connection required
    // Not closeable, so the controller hides the close button and leaves RETRY and QUIT as the
    // ways on.
    BrixPopup* p = Panel(root, "ConnectionRequiredPopup", PopupType::CONNECTION_REQUIRED, false, "NO CONNECTION",
                         "Merge Rescue needs the internet. Connect and try again.", 720, Color::Hex(0xE0533D));
    Ref<PopupController> c = controller;
    Btn(p->transform(), "RetryButton", "RETRY", green, ink, {340, 130}, {-190, -230})->onClick.AddForever([c] {
      if (c) c->ResetScene();
    });
    Btn(p->transform(), "QuitButton", "QUIT", Color::Hex(0xB0B0B0), Color::Hex(0x333333), {340, 130}, {190, -230})
        ->onClick.AddForever([c] {
          if (c) c->CloseApplication();
        });
    controller->m_Pops.push_back(p);
  }

  // Shared by all cards. The position is only a starting value: the controller's Start moves the
  // button to the corner of the card it shows.
  Image* closeFace = Img(root, "PopupClose", SpriteShape::Button, {120, 120}, {400, 560}, Color::Hex(0xE0533D));
  closeFace->raycastTarget = true;
  Label(closeFace->transform(), "PopupCloseText", "X", 64, {100, 100}, {0, 6}, Color::White(), Color::Hex(0x5A1208), 6);
  auto* close = closeFace->gameObject().AddComponent<Button>();
  Ref<PopupController> c = controller;
  close->onClick.AddForever([c] {
    if (c) c->OnClose();
  });
  controller->m_ButtonClose = close;
  return canvasObject;
}
