/*
 * Builds a sample interface screen in code, inside a World supplied by the caller. Node makes a
 * placed rect; Img and Label put a picture or text on one, and Btn combines them into a shadow, a
 * face and a caption. Build creates the canvas first, since a null parent means the canvas, then
 * adds the pieces from back to front: later siblings draw over earlier ones. The pixel test finds
 * some objects by name, so names and the suffixes Btn adds are part of the contract.
 */
#pragma once
// A sample screen with every kind of interface piece, for the pixel test and for looking at.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

// Holds the world by reference, so the world must outlive it. It frees nothing: the pointers its
// helpers return belong to objects in that world.
struct Showcase {
  World& world;
  // Must be set before a helper is called with a null parent, either by Build or by the caller,
  // because Node dereferences it.
  GameObject* canvas = nullptr;

  RectTransform* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos = {}) {
    GameObject* go = world.CreateObject(name, parent ? parent : &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->Place(anchor, size, pos);
    rt->pivot = {0.5f, 0.5f};  // positions below are centres
    return rt;
  }
  Image* Img(const std::string& name, Transform* parent, SpriteShape s, Vec2 anchor, Vec2 size, Vec2 pos = {},
             Color c = Color::White()) {
    RectTransform* rt = Node(name, parent, anchor, size, pos);
    auto* img = rt->gameObject().AddComponent<Image>(s);
    img->color = c;
    // Off so that decoration does not take presses meant for what lies beneath; Btn turns it back
    // on for its face.
    img->raycastTarget = false;
    // These shapes get stretched to many sizes; slicing keeps their corners at their own size
    // instead of distorting them.
    if (s == SpriteShape::RoundedRect || s == SpriteShape::Button || s == SpriteShape::Panel || s == SpriteShape::Shadow)
      img->type = ImageType::Sliced;
    return img;
  }
  Text* Label(const std::string& name, Transform* parent, const std::string& s, float size, Vec2 anchor, Vec2 box,
              Vec2 pos = {}, Color c = Color::White(), Color outline = Color::Hex(0x2A1A0E), float outlineW = 5) {
    RectTransform* rt = Node(name, parent, anchor, box, pos);
    auto* t = rt->gameObject().AddComponent<Text>(s);
    t->fontSize = size;
    t->color = c;
    t->outlineColor = outline;
    t->outlineWidth = outlineW;
    // Text without an outline gets no shadow either; the rich text line relies on this by passing
    // width 0.
    t->shadowColor = outlineW > 0 ? Color(0, 0, 0, 0.35f) : Color::Clear();
    t->shadowOffset = {0, -5};
    return t;
  }
  // The colour called ink is the caption's outline; the letters themselves are white.
  Button* Btn(const std::string& name, Transform* parent, const std::string& caption, Color face, Color ink, Vec2 anchor,
              Vec2 size, Vec2 pos = {}) {
    // A sibling made before the face, so it lies beneath it. It is 20 units larger on every side
    // and 14 lower, so it shows 34 below the face but 6 above.
    Img(name + "Shadow", parent, SpriteShape::Shadow, anchor, size + Vec2{40, 40}, pos + Vec2{0, -14});
    Image* img = Img(name, parent, SpriteShape::Button, anchor, size, pos, face);
    img->raycastTarget = true;
    auto* b = img->gameObject().AddComponent<Button>();
    // The caption is a child of the face and moves with it. Its size follows the height: a
    // 150-unit button gets 60-unit text.
    Label(name + "Text", &img->transform(), caption, size.y * 0.4f, {0.5f, 0.5f}, size - Vec2{20, 0}, {0, 6},
          Color::White(), ink, 6);
    return b;
  }

  // Each call makes a new canvas and points the field at it, so call it once per world. The order
  // of the blocks is the drawing order; a piece moved earlier may end up hidden.
  void Build() {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Transform* root = &canvas->transform();

    // Sky backdrop with a soft glow.
    Image* bg = Img("Backdrop", root, SpriteShape::None, {0.5f, 0.5f}, {});
    // The image was made with zero size; stretching it makes it fill the canvas at any aspect.
    bg->rectTransform()->Stretch();
    bg->color = Color::Hex(0x4FB3E8);
    Img("Glow", root, SpriteShape::SoftCircle, {0.5f, 0.8f}, {1800, 1400}, {}, Color(1, 1, 1, 0.45f));
    Img("GlowLow", root, SpriteShape::SoftCircle, {0.5f, 0.0f}, {1600, 900}, {}, Color::Hex(0x2D7FC8, 0.6f));

    // Top bar: money and keys.
    Image* money = Img("MoneyPill", root, SpriteShape::RoundedRect, {0, 1}, {330, 96}, {215, -90}, Color(0.05f, 0.12f, 0.25f, 0.55f));
    Img("MoneyIcon", &money->transform(), SpriteShape::Coin, {0, 0.5f}, {116, 116}, {20, 2});
    Text* cash = Label("MoneyText", &money->transform(), "12.5K", 54, {0.5f, 0.5f}, {220, 90}, {50, 2});
    cash->alignment = TextAnchor::MiddleLeft;
    Image* keys = Img("KeyPill", root, SpriteShape::RoundedRect, {0.5f, 1}, {280, 96}, {60, -90}, Color(0.05f, 0.12f, 0.25f, 0.55f));
    for (int i = 0; i < 3; ++i)
      Img("Key" + std::to_string(i), &keys->transform(), SpriteShape::Key, {0.5f, 0.5f}, {96, 96}, {-80.0f + 80.0f * i, 0},
          i < 2 ? Color::White() : Color(0.2f, 0.2f, 0.3f, 0.6f));
    Image* gear = Img("Settings", root, SpriteShape::Button, {1, 1}, {120, 120}, {-90, -90}, Color::Hex(0x8E7CF0));
    gear->type = ImageType::Sliced;
    Img("GearIcon", &gear->transform(), SpriteShape::Gear, {0.5f, 0.5f}, {80, 80}, {0, 6});

    // The reward panel.
    Img("PanelShadow", root, SpriteShape::Shadow, {0.5f, 0.5f}, {960, 820}, {0, 296});
    Image* panel = Img("Panel", root, SpriteShape::Panel, {0.5f, 0.5f}, {900, 760}, {0, 320}, Color::Hex(0xFFF4DC));
    // Centred on the panel's top edge, so half of its 130 units stands above the panel.
    Image* ribbon = Img("Ribbon", &panel->transform(), SpriteShape::Button, {0.5f, 1}, {620, 130}, {0, 0}, Color::Hex(0xFF5A5F));
    Label("Title", &ribbon->transform(), "LEVEL 12", 70, {0.5f, 0.5f}, {600, 120}, {0, 8}, Color::White(), Color::Hex(0x8E1F28), 7);
    Img("Rays", &panel->transform(), SpriteShape::SoftCircle, {0.5f, 0.62f}, {560, 560}, {}, Color::Hex(0xFFD54A, 0.8f));
    Img("Chest", &panel->transform(), SpriteShape::Chest, {0.5f, 0.62f}, {330, 330});
    // Three stars 150 units apart, the middle one larger and 20 higher; the last is greyed as not
    // earned.
    for (int i = 0; i < 3; ++i)
      Img("Star" + std::to_string(i), &panel->transform(), SpriteShape::Star, {0.5f, 0.9f}, i == 1 ? Vec2{130, 130} : Vec2{100, 100},
          {-150.0f + 150.0f * i, i == 1 ? -20.0f : -40.0f}, i < 2 ? Color::White() : Color(0.35f, 0.3f, 0.35f, 0.7f));

    // Progress bar with a horizontal fill.
    Image* track = Img("Track", &panel->transform(), SpriteShape::RoundedRect, {0.5f, 0.3f}, {700, 64}, {}, Color::Hex(0x6B4A2B, 0.85f));
    Image* fill = Img("Fill", &track->transform(), SpriteShape::Button, {0, 0.5f}, {0, 0});
    fill->rectTransform()->Stretch({8, 8}, {8, 8});
    // The bar is shortened by its right anchor, not by fillAmount: 0.65 * 700 = 455 units before
    // the margins. This has to follow Stretch, which sets the anchors itself. The "65%" caption is
    // plain text and must be changed along with it.
    fill->rectTransform()->anchorMax.x = 0.65f;
    fill->color = Color::Hex(0x6BE36B);
    Label("Percent", &track->transform(), "65%", 44, {0.5f, 0.5f}, {300, 64}, {0, 2});

    Text* rich = Label("Rich", &panel->transform(),
                       "Open it with <color=#FFC928>3 keys</color> or <link=tos><color=#2D7BFF>watch a video</color></link>",
                       38, {0.5f, 0.14f}, {820, 110}, {}, Color::Hex(0x5A3A22), Color::Clear(), 0);
    // Img-style decoration ignores the pointer, but this text holds a link, which needs the press
    // to reach it.
    rich->raycastTarget = true;

    // Buttons.
    Btn("ClaimButton", root, "CLAIM", Color::Hex(0x5BD15B), Color::Hex(0x1E6B1E), {0.5f, 0}, {420, 150}, {-230, 820});
    Button* x2 = Btn("DoubleButton", root, "x2", Color::Hex(0xFFA629), Color::Hex(0x8A4B08), {0.5f, 0}, {420, 150}, {230, 820});
    Img("DoubleCoin", &x2->transform(), SpriteShape::Coin, {0, 0.5f}, {90, 90}, {90, 6});
    Btn("NoThanks", root, "NO THANKS", Color::Hex(0x4A90E2), Color::Hex(0x1B3F73), {0.5f, 0}, {360, 100}, {0, 675});

    // The sprite gallery.
    const SpriteShape shapes[] = {SpriteShape::Circle, SpriteShape::Ring,  SpriteShape::Star,  SpriteShape::Coin,  SpriteShape::Key,
                                  SpriteShape::Chest,  SpriteShape::Hand,  SpriteShape::Arrow, SpriteShape::Lock,  SpriteShape::Check,
                                  SpriteShape::Cross,  SpriteShape::Heart, SpriteShape::Gear,  SpriteShape::RoundedRect};
    // Runs parallel to shapes, entry by entry; a shape added to one needs a tint here and a larger
    // loop bound below. White leaves a sprite such as the coin in its own colours.
    const Color tints[] = {Color::Hex(0xFF6B6B), Color::Hex(0xFFD54A), Color::White(), Color::White(), Color::White(), Color::White(),
                           Color::White(), Color::Hex(0xFFD54A), Color::White(), Color::Hex(0x6BE36B), Color::Hex(0xFF5A5F),
                           Color::White(), Color::Hex(0xB9C3D6), Color::Hex(0x8E7CF0)};
    for (int i = 0; i < 14; ++i) {
      // Seven to a row. Index 9 gives column 2, row 1, so its centre is at x = -450 + 300 = -150
      // and y = 400 - 145 = 255.
      int col = i % 7, row = i / 7;
      Vec2 at{-450.0f + 150.0f * static_cast<float>(col), 400.0f - 145.0f * static_cast<float>(row)};
      Image* tile = Img(std::string("Tile") + SpriteShapeName(shapes[i]), root, SpriteShape::RoundedRect, {0.5f, 0}, {130, 130}, at,
                        Color(1, 1, 1, 0.22f));
      Image* icon = Img(std::string("Icon") + SpriteShapeName(shapes[i]), &tile->transform(), shapes[i], {0.5f, 0.5f}, {104, 104}, {},
                        tints[i]);
      if (shapes[i] == SpriteShape::RoundedRect) icon->type = ImageType::Sliced, icon->rectTransform()->sizeDelta = {90, 70};
    }

    // Toggle, slider, radial timer.
    Image* box = Img("SoundToggle", root, SpriteShape::RoundedRect, {0, 0}, {100, 100}, {110, 545}, Color::White());
    box->raycastTarget = true;
    Image* check = Img("Check", &box->transform(), SpriteShape::Check, {0.5f, 0.5f}, {84, 84}, {}, Color::Hex(0x35B535));
    auto* tog = box->gameObject().AddComponent<Toggle>();
    // Given before SetIsOn, so the toggle already has its check mark when the state is set.
    tog->graphic = check;
    tog->SetIsOn(true);
    Label("SoundLabel", root, "Sound", 46, {0, 0}, {180, 100}, {260, 545});

    Image* strack = Img("SliderTrack", root, SpriteShape::RoundedRect, {0, 0}, {380, 36}, {600, 545}, Color::Hex(0x1F3A5A, 0.7f));
    auto* sl = strack->gameObject().AddComponent<Slider>();
    Image* sfill = Img("SliderFill", &strack->transform(), SpriteShape::RoundedRect, {0, 0}, {0, 0});
    // Anchors from 0 to 0.7 with zero size make the fill 0.7 * 380 = 266 units long, and the
    // knob's anchor sits at the same 0.7.
    sfill->rectTransform()->anchorMin = {0, 0};
    sfill->rectTransform()->anchorMax = {0.7f, 1};
    sfill->rectTransform()->pivot = {0, 0.5f};
    sfill->color = Color::Hex(0xFFD54A);
    Image* knob = Img("SliderKnob", &strack->transform(), SpriteShape::Circle, {0.7f, 0.5f}, {70, 70}, {}, Color::White());
    Img("KnobRing", &knob->transform(), SpriteShape::Ring, {0.5f, 0.5f}, {70, 70}, {}, Color::Hex(0xE0A020));
    // Both rects are connected before SetValue, so the slider has them when it takes its value,
    // which matches the anchors set above.
    sl->fillRect = sfill->rectTransform();
    sl->handleRect = knob->rectTransform();
    sl->SetValue(0.7f);

    Img("TimerBack", root, SpriteShape::Circle, {1, 0}, {150, 150}, {-110, 545}, Color(0, 0, 0, 0.35f));
    Image* timer = Img("Timer", root, SpriteShape::Circle, {1, 0}, {130, 130}, {-110, 545}, Color::Hex(0xFFD54A));
    timer->type = ImageType::Filled;
    // Origin 2 starts at the top and runs clockwise; 0.7 sweeps 252 degrees, ending 18 degrees
    // short of the left side.
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = 2;
    timer->fillAmount = 0.7f;
    Label("TimerText", root, "FREE", 34, {1, 0}, {150, 60}, {-110, 545});

    // Joystick: an area over the lower screen, the base and knob inside.
    RectTransform* area = Node("JoystickArea", root, {0.5f, 0}, {1080, 190}, {0, 95});
    // Added directly rather than through Img, which would switch off raycastTarget and leave the
    // area deaf to touches.
    area->gameObject().AddComponent<Image>()->color = Color::Clear();
    Image* base = Img("JoyBase", &area->transform(), SpriteShape::Circle, {0.5f, 0.5f}, {170, 170}, {-320, 0}, Color(1, 1, 1, 0.25f));
    Img("JoyRing", &base->transform(), SpriteShape::Ring, {0.5f, 0.5f}, {170, 170}, {}, Color(1, 1, 1, 0.8f));
    Image* jk = Img("JoyKnob", &base->transform(), SpriteShape::Circle, {0.5f, 0.5f}, {80, 80}, {30, 12}, Color::White());
    auto* js = area->gameObject().AddComponent<Joystick>();
    js->background = base->rectTransform();
    js->handle = jk->rectTransform();
    // The same sprite as the right arrow, turned half way round.
    Img("SwipeArrowL", &area->transform(), SpriteShape::Arrow, {0.5f, 0.5f}, {110, 80}, {80, 0}, Color(1, 1, 1, 0.9f))
        ->rectTransform()->rotation = 180;
    Img("SwipeArrowR", &area->transform(), SpriteShape::Arrow, {0.5f, 0.5f}, {110, 80}, {380, 0}, Color(1, 1, 1, 0.9f));
    Img("SwipeHand", &area->transform(), SpriteShape::Hand, {0.5f, 0.5f}, {140, 140}, {230, -20});

    // A circle-reveal overlay: a dark cover with an elliptic hole around the claim button.
    RectTransform* hole = Node("RevealHole", root, {0.5f, 0}, {520, 240}, {-230, 820});
    auto* m = hole->gameObject().AddComponent<Mask>();
    // Inverted, the mask shows its children outside the ellipse, so the cover below darkens
    // everything but the hole.
    m->inverted = true;
    m->shape = MaskShape::Ellipse;
    // Centred on the hole, not the screen, so it is made far larger than the canvas to reach past
    // every edge.
    RectTransform* cover = Node("RevealCover", &hole->transform(), {0.5f, 0.5f}, {3000, 4000});
    auto* ci = cover->gameObject().AddComponent<Image>();
    ci->color = Color(0, 0, 0, 0.25f);
    // The cover lies over the whole screen, so it must let presses through to the controls
    // beneath.
    ci->raycastTarget = false;
    // Made after the cover and outside the mask, so the hand is neither darkened nor cut.
    Img("TutorialHand", root, SpriteShape::Hand, {0.5f, 0}, {160, 160}, {-110, 720});
  }
};

}  // namespace uitest
