/*
 * Builds the reward screens in code and connects them to the handlers that run them. A builder
 * makes a hidden full-screen root, lays out its art below it, fills the handler's public fields
 * with the parts it has to move or write to, and points the button clicks at the handler's
 * methods. Build then stores the returned handlers in the router or the start screen, which is how
 * they are reached later. The start screen's dictionary button and the shared board data are read
 * once during the build, so both have to exist before it. The gift box stands apart, as objects in
 * the world and not on the canvas.
 */
#include "game/scenes/RewardScreens.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/scenes/SceneArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/board/BoardData.h"
#include "game/rewards/BonusPackUIHandler.h"
#include "game/rewards/CharacterCad.h"
#include "game/rewards/CharacterRewardDaily.h"
#include "game/rewards/CoinRewardDaily.h"
#include "game/rewards/DailyRewardUIHandler.h"
#include "game/rewards/DictionaryUIHandler.h"
#include "game/rewards/ElectricBallSkillRewardDaily.h"
#include "game/rewards/GiftBox.h"
#include "game/rewards/HeroPortrait.h"
#include "game/rewards/MeteoSkillRewardDaily.h"
#include "game/rewards/PreviewNewHeroUIHandler.h"
#include "game/rewards/RewardBoard.h"
#include "game/rewards/RewardWeek.h"
#include "game/rewards/RewardWeekUIHandler.h"
#include "game/rewards/SpinSlot.h"
#include "game/rewards/SpinUIHandler.h"
#include "game/board/UnitTitle.h"
#include "game/scenes/UiKit.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"

using namespace engine;
using namespace engine::ui;

namespace {

// One palette for all the screens here. Button captions take kInk through MakeBtn, and kGold is
// also reused at lower alpha for the daily focus and weekly marker frames, so a change to it shows
// there too.
const Color kInk = Color::Hex(0x2A1A0E);
const Color kPanel = Color::Hex(0x24306B);
const Color kCard = Color::Hex(0x34458F);
const Color kGold = Color::Hex(0xFFD34D);
const Color kGreen = Color::Hex(0x2ECC71);
const Color kOrange = Color::Hex(0xFF9F1C);
const Color kRed = Color::Hex(0xF0473A);
// A dim reaches past the portrait column, so the bars of a wide or tall window darken too.
constexpr float kDimBleed = 4000;

// Makes the root that a screen's builder fills. S has to be a component with canvasGroup,
// fadeInDur and fadeOutDur. The result is inactive, and the builders go on adding children to it
// in that state, so whoever opens the screen has to activate it.
template <class S>
S* Screen(Transform& parent, const std::string& name, float in, float out) {
  RectTransform* rt = UiKit::Node(parent, name, {0.5f, 0.5f}, {0, 0});
  rt->Stretch();
  auto* group = rt->gameObject().AddComponent<CanvasGroup>();
  auto* s = rt->gameObject().AddComponent<S>();
  s->canvasGroup = group;
  s->fadeInDur = in;
  s->fadeOutDur = out;
  // A dim layer that also keeps taps off the screens below.
  Image* dim = UiKit::Img(rt->transform(), name + "Dim", SpriteShape::None, {0.5f, 0.5f}, {}, {}, Color(0, 0, 0, 0.75f));
  // Negative insets push each edge 4000 units outside the parent. The dim is the screen's first
  // child, so whatever a builder adds later is drawn over it and gets taps before it does.
  dim->GetComponent<RectTransform>()->Stretch({-kDimBleed, -kDimBleed}, {-kDimBleed, -kDimBleed});
  dim->raycastTarget = true;
  rt->gameObject().SetActive(false);
  return s;
}

// Centres a panel on its parent. Callers keep the same size value for CloseBtn, which works out
// the corner from it.
RectTransform* Panel(Transform& parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
  Image* p = UiKit::Img(parent, name, SpriteShape::Panel, {0.5f, 0.5f}, size, pos, kPanel);
  return p->GetComponent<RectTransform>();
}

// A button in a holder; the holder is what scales, the face carries the name.
struct Btn {
  RectTransform* root = nullptr;
  Button* button = nullptr;
  // Badges, icons and covers are parented here so that they scale with the holder along with the
  // face. It needs button to be set, as MakeBtn does.
  Transform& face() const { return button->transform(); }
};

// The anchor and position go to the holder, while the face sits at its centre with the same size.
// Handlers can therefore scale the holder without disturbing where the button was placed. No click
// is attached; the caller does that.
Btn MakeBtn(Transform& parent, const std::string& name, const std::string& caption, Color face, Vec2 size, Vec2 pos,
            Vec2 anchor = {0.5f, 0.5f}) {
  RectTransform* holder = UiKit::Node(parent, name + "Holder", anchor, size, pos);
  Button* b = UiKit::Btn(holder->transform(), name, caption, face, kInk, {0.5f, 0.5f}, size);
  return {holder, b};
}

// Sits near the upper right corner of its parent by default. The returned object lets a caller
// switch the badge, as the spin screen's ads field needs; the other callers ignore it and leave
// the badge on.
GameObject* AdBadge(Transform& parent, const std::string& name, Vec2 anchor = {0.92f, 0.9f}) {
  Image* ad = UiKit::Img(parent, name, SpriteShape::RoundedRect, anchor, {92, 50}, {}, kRed);
  UiKit::Label(ad->transform(), name + "Text", "AD", 32, {0.5f, 0.5f}, {92, 50});
  return &ad->gameObject();
}

// Places the button 40 units in from the panel's upper right corner. For a 1000 by 980 panel that
// is (460, 450), and since the button is 110 wide it sticks out 15 units past the edges. Pass the
// panel's real size, or the button drifts off the corner. The caller attaches the click.
Btn CloseBtn(Transform& parent, const std::string& name, Vec2 panelSize) {
  Btn b = MakeBtn(parent, name, "", kRed, {110, 110}, {panelSize.x * 0.5f - 40, panelSize.y * 0.5f - 40});
  UiKit::Img(b.face(), name + "Icon", SpriteShape::Cross, {0.5f, 0.55f}, {60, 60});
  return b;
}

// The height y is measured from the parent's centre, so a taller panel needs a larger value to
// keep its title near the top.
Text* Title(Transform& parent, const std::string& name, const std::string& text, float y) {
  return UiKit::Label(parent, name, text, 84, {0.5f, 0.5f}, {900, 110}, {0, y}, kGold, Color::Hex(0x5A3200), 7);
}

// A hero figure: body, head and weapon, with its level.
HeroPortrait* Portrait(Transform& parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
  // The parts are sized as fractions of the figure, so one routine serves small cards and large
  // previews. At 170 by 180 the body is about 78 by 79 and the level text about 23 high.
  RectTransform* rt = UiKit::Node(parent, name, {0.5f, 0.5f}, size, pos);
  auto* p = rt->gameObject().AddComponent<HeroPortrait>();
  Transform& t = rt->transform();
  UiKit::Img(t, name + "Shadow", SpriteShape::SoftCircle, {0.5f, 0.08f}, {size.x * 0.8f, size.y * 0.16f}, {},
             Color(0, 0, 0, 0.45f));
  p->body = UiKit::Img(t, name + "Body", SpriteShape::RoundedRect, {0.5f, 0.36f}, {size.x * 0.46f, size.y * 0.44f});
  // Both sides come from the width, which keeps the head round when the figure is not square.
  p->head = UiKit::Img(t, name + "Head", SpriteShape::Circle, {0.5f, 0.72f}, {size.x * 0.34f, size.x * 0.34f});
  p->weapon = UiKit::Img(t, name + "Weapon", SpriteShape::Star, {0.8f, 0.45f}, {size.x * 0.3f, size.x * 0.3f});
  p->render = UiKit::Img(t, name + "Render", SpriteShape::None, {0.5f, 0.5f}, {size.x, size.x});
  // This layer covers the drawn parts as a square as wide as the figure, so it starts switched off
  // and the simple shapes show until something turns it on.
  p->render->gameObject().SetActive(false);
  p->levelTxt = UiKit::Label(t, name + "Level", "", size.y * 0.13f, {0.5f, 0.36f}, {size.x, size.y * 0.16f});
  // The figure is returned hidden. A caller that wants it seen at once has to activate it, as the
  // weekly cards do.
  rt->gameObject().SetActive(false);
  return p;
}

// Card has to offer focus, toggle, amount, amountTxt and descriptionTxt. The card's own class
// decides what is granted; this routine only gives it its looks and its amount.
template <class Card>
Card* DailyCard(Transform& row, int i, const char* label, SpriteShape icon, Color iconColor, double amount) {
  const std::string name = "DailyCardBack" + std::to_string(i);
  // Cards are 230 apart and 205 wide, which leaves gaps of 25. Indexes 0 to 3 land at -345, -115,
  // 115 and 345, centred on the row; a fifth card would need a new start value and a wider row.
  Image* bg = UiKit::Img(row, name, SpriteShape::Panel, {0.5f, 0.5f}, {205, 300}, {-345.0f + 230 * i, 0}, kCard);
  Transform& t = bg->transform();
  auto* card = bg->gameObject().AddComponent<Card>();
  Image* focus = UiKit::Img(t, name + "Focus", SpriteShape::RoundedRect, {0.5f, 0.5f}, {225, 320}, {},
                            Color(kGold.r, kGold.g, kGold.b, 0.55f));
  focus->raycastTarget = false;
  // As the first child the frame stays beneath the icon and texts. It is 20 units larger than the
  // card each way, so a 10 unit rim shows around it.
  focus->transform().SetSiblingIndex(0);
  card->focus = &focus->gameObject();
  UiKit::Img(t, name + "Icon", icon, {0.5f, 0.64f}, {120, 120}, {}, iconColor);
  card->amountTxt = UiKit::Label(t, name + "Amount", "", 50, {0.5f, 0.3f}, {200, 64}, {}, kGold);
  card->descriptionTxt = UiKit::Label(t, name + "Text", label, 24, {0.5f, 0.1f}, {200, 50});
  auto* toggle = bg->gameObject().AddComponent<Toggle>();
  // The toggle's graphic and the card's focus are the same object, so a change to its visibility
  // made through one is seen by the other.
  toggle->graphic = focus;
  // The cards of the row have to carry the same number to belong to one toggle group.
  toggle->group = 71;
  card->toggle = toggle;
  card->amount = amount;
  // The whole card is its pressable face.
  Image* face = UiKit::Img(t, "DailyCard" + std::to_string(i), SpriteShape::None, {0.5f, 0.5f}, {205, 300}, {},
                           Color(1, 1, 1, 0));
  // The face is fully transparent but still takes taps. Being added last, it lies over the icon
  // and texts, so a tap on any of them reaches it and is passed on to the toggle.
  face->raycastTarget = true;
  face->gameObject().AddComponent<Button>()->onClick.AddForever([toggle] { toggle->Press(); });
  return card;
}

// Claim and Take All stand side by side, and the time text lies in the same row across both. The
// handler gets the two holders and the text separately, so it can show one or the other; together
// they would overlap.
DailyRewardUIHandler* BuildDaily(Transform& frame) {
  auto* s = Screen<DailyRewardUIHandler>(frame, "DailyRewardUI", 0.25f, 0.2f);
  const Vec2 size{1000, 980};
  RectTransform* panel = Panel(s->transform(), "DailyPanel", size);
  Transform& p = panel->transform();
  Title(p, "DailyTitle", "DAILY REWARD", 390);
  UiKit::Label(p, "DailyHint", "Pick one, or take them all", 40, {0.5f, 0.5f}, {900, 60}, {0, 300});
  RectTransform* row = UiKit::Node(p, "DailyCards", {0.5f, 0.5f}, {960, 320}, {0, 90});
  Transform& r = row->transform();
  // The list order is the row order, since the index given to each card also sets its place. Keep
  // the two in step when adding or moving a card.
  s->rewardDailies = {DailyCard<CoinRewardDaily>(r, 0, "coins", SpriteShape::Coin, Color::White(), 2000),
                      DailyCard<CharacterRewardDaily>(r, 1, "Character", SpriteShape::Shield, Color::White(), 1),
                      DailyCard<MeteoSkillRewardDaily>(r, 2, "Meteor", SpriteShape::Meteor, Color::White(), 1),
                      DailyCard<ElectricBallSkillRewardDaily>(r, 3, "Electric Ball", SpriteShape::ElectricBall,
                                                              Color::White(), 1)};
  Btn claim = MakeBtn(p, "DailyClaimBtn", "CLAIM", kGreen, {380, 150}, {-210, -290});
  // The click keeps a plain pointer to the handler. The button lies below the handler's own
  // object, so keep it there if the layout changes, or the pointer could outlive the screen.
  claim.button->onClick.AddForever([s] { s->ClaimBtn(); });
  s->claimBtn = claim.root;
  Btn all = MakeBtn(p, "DailyClaimAllBtn", "TAKE ALL", kOrange, {380, 150}, {210, -290});
  AdBadge(all.face(), "DailyClaimAllAd");
  all.button->onClick.AddForever([s] { s->ClaimAll(); });
  s->claimx2Btn = all.root;
  s->timeTxt = UiKit::Label(p, "DailyTimeTxt", "", 46, {0.5f, 0.5f}, {900, 70}, {0, -290}, Color::White());
  Btn close = CloseBtn(p, "DailyCloseBtn", size);
  s->backButton = close.button;
  close.button->onClick.AddForever([s] { s->CloseBtn(); });
  return s;
}

// Lays out seven day cards and two claim buttons. The handler receives the cards in day order and,
// for each button, both the holder and its grey cover.
RewardWeekUIHandler* BuildWeek(Transform& frame) {
  auto* s = Screen<RewardWeekUIHandler>(frame, "RewardWeekUI", 0.25f, 0.3f);
  const Vec2 size{1000, 1300};
  RectTransform* panel = Panel(s->transform(), "WeekPanel", size);
  s->popup = panel;
  Transform& p = panel->transform();
  Title(p, "WeekTitle", "7-DAY HEROES", 560);
  // The position in this array is the day: index 0 is day 1. The loop below runs to a fixed 7, so
  // a change in length has to be made in both places.
  const RewardList days[] = {RewardList::Hero_M_Lv1, RewardList::Hero_R_Lv2, RewardList::Hero_M_Lv3,
                             RewardList::Hero_R_Lv3, RewardList::Hero_M_Lv4, RewardList::Hero_R_Lv4,
                             RewardList::Hero_M_Lv6};
  for (int i = 0; i < 7; ++i) {
    const std::string name = "WeekDay" + std::to_string(i + 1);
    const bool last = i == 6;
    const Vec2 daySize = last ? Vec2{900, 232} : Vec2{280, 300};
    // The first six days fill a grid of three columns and two rows: index 4 gives column 1 and row
    // 1, which is (0, 0). The seventh is a wide card below, its top at -169, just under the second
    // row's lower edge at -150.
    const Vec2 pos = last ? Vec2{0, -285} : Vec2{-310.0f + 310 * (i % 3), 330.0f - 330 * (i / 3)};
    Image* bg = UiKit::Img(p, name, SpriteShape::Panel, {0.5f, 0.5f}, daySize, pos, kCard);
    Transform& t = bg->transform();
    auto* day = bg->gameObject().AddComponent<RewardWeek>();
    // The list holds a single reward for the day. The same entry also supplies the portrait's
    // character and the name below it, so the three agree.
    day->rewardList = {days[i]};
    Image* check = UiKit::Img(t, name + "Now", SpriteShape::RoundedRect, {0.5f, 0.5f}, daySize + Vec2{24, 24}, {},
                              Color(kGold.r, kGold.g, kGold.b, 0.7f));
    // The marker is 12 units larger than the card on each side and lies under the other children,
    // so the label and the hero stay on top of its tint.
    check->transform().SetSiblingIndex(0);
    day->checkPoitn = &check->gameObject();
    check->gameObject().SetActive(false);
    UiKit::Label(t, name + "Label", "DAY " + std::to_string(i + 1), 40, {0.5f, last ? 0.82f : 0.88f},
                 {260, 56}, {}, kGold);
    HeroPortrait* hero = Portrait(t, name + "Hero", {170, 180}, {0, last ? -10.0f : 0.0f});
    hero->charName = RewardListName(days[i]);
    // Portrait hands its figure back inactive, and here it is meant to be visible from the start.
    hero->gameObject().SetActive(true);
    // The card's name carries the level, so the figure wears none that could run into it.
    hero->levelTxt->gameObject().SetActive(false);
    // With the pointer cleared as well, the portrait can no longer reach the label. Code in
    // HeroPortrait that uses levelTxt has to allow for null.
    hero->levelTxt = nullptr;
    UiKit::Label(t, name + "Name", UnitTitle::Of(RewardListName(days[i])), 30, {0.5f, 0.08f}, {270, 40});
    // Added after the label, hero and name, so it veils all of them. The tick is its child, so one
    // switch shows or hides both.
    Image* clear = UiKit::Img(t, name + "Clear", SpriteShape::RoundedRect, {0.5f, 0.5f}, daySize, {},
                              Color(0.05f, 0.08f, 0.2f, 0.7f));
    UiKit::Img(clear->transform(), name + "Tick", SpriteShape::Check, {0.5f, 0.5f}, {140, 140}, {}, kGreen);
    clear->gameObject().SetActive(false);
    day->clear = &clear->gameObject();
    // Index i in rewardWeeks is day i + 1, so the order of the pushes matters.
    s->rewardWeeks.push_back(day);
  }
  // While the next hero waits, both claims wear a grey cover, as other waiting buttons do.
  auto grayCover = [](Btn& b, const std::string& name, const char* caption) {
    // The cover is nearly opaque and hides the button's caption, which is why it gets a caption of
    // its own. It lets taps through to the button, so a covered claim still calls the handler,
    // which has to decide what a tap means. It is left on here; the handler controls it through
    // the returned object.
    Image* gray = UiKit::Img(b.face(), name, SpriteShape::RoundedRect, {0.5f, 0.5f}, {380, 150}, {},
                             Color(0.45f, 0.45f, 0.5f, 0.92f));
    gray->raycastTarget = false;
    UiKit::Label(gray->transform(), name + "Text", caption, 56, {0.5f, 0.5f}, {360, 120}, {0, 6},
                 Color(0.8f, 0.8f, 0.8f, 1));
    return &gray->gameObject();
  };
  Btn claim = MakeBtn(p, "WeekClaimBtn", "CLAIM", kGreen, {380, 150}, {-210, -560});
  claim.button->onClick.AddForever([s] { s->ClaimBtn(); });
  s->claimBtn = claim.root;
  s->claimBgGray = grayCover(claim, "WeekClaimGray", "CLAIM");
  Btn x2 = MakeBtn(p, "WeekClaimX2Btn", "CLAIM x2", kOrange, {380, 150}, {210, -560});
  s->claimx2Gray = grayCover(x2, "WeekClaimX2Gray", "CLAIM x2");
  // Made after the grey cover, so the badge is drawn above it and keeps its colour while the
  // button is covered.
  AdBadge(x2.face(), "WeekClaimX2Ad");
  x2.button->onClick.AddForever([s] { s->ClaimDoubleBtn(); });
  s->claimx2Btn = x2.root;
  // Fits between the day 7 card, which ends at -401, and the claim buttons, which begin at -485. A
  // taller card or text would close that gap.
  s->timeTxt = UiKit::Label(p, "WeekTimeTxt", "", 40, {0.5f, 0.5f}, {900, 56}, {0, -447});
  Btn close = CloseBtn(p, "WeekCloseBtn", size);
  s->backButton = close.button;
  close.button->onClick.AddForever([s] { s->TurnOff(); });
  return s;
}

// One segment of the wheel. The values are copied into a SpinSlot and the colour goes to its
// plate.
struct SlotLook {
  RewardTypes type;
  // Becomes the slot's moneyReward. In the table below it equals 100 times scale in every row, for
  // example 75 with 0.75, so change the two together to keep that ratio.
  double minimum;
  float scale;
  double items;
  Color color;
};

// Builds two layers: the wheel with its controls, and above it a reward panel that starts hidden
// and has its own canvas group, so it can fade apart from the screen.
SpinUIHandler* BuildSpin(Transform& frame) {
  auto* s = Screen<SpinUIHandler>(frame, "SpinUI", 0.3f, 0.4f);
  Transform& root = s->transform();
  Text* title = Title(root, "SpinTitle", "LUCKY SPIN", 0);
  // Title was given height 0, so this sets the real one, 600 above the centre.
  title->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {900, 110}, {0, 600});
  s->title = title->GetComponent<RectTransform>();
  RectTransform* roulette = UiKit::Node(root, "RouletteSpin", {0.5f, 0.5f}, {900, 900}, {0, 80});
  s->rouletteSpin = roulette;
  // Repeats the position the roulette node was created with. Change both together, or the wheel's
  // resting place and its built place will differ.
  s->inPos = {0, 80};
  s->outPos = {0, -1800};
  Transform& rs = roulette->transform();
  UiKit::Img(rs, "WheelRim", SpriteShape::Circle, {0.5f, 0.5f}, {880, 880}, {}, kGold);
  Image* disc = UiKit::Img(rs, "WheelDisc", SpriteShape::Circle, {0.5f, 0.5f}, {830, 830}, {}, Color::Hex(0x1B2A5C));
  // The handler is given the disc and not the whole roulette. Dividers, plates and hub are
  // children of the disc and turn with it, while the rim and the pointer stay still.
  s->wheelRect = disc->GetComponent<RectTransform>();
  Transform& wheel = disc->transform();
  // The row number is the segment number, counted anticlockwise from the top. Reordering the rows
  // therefore moves the prizes around the wheel. Segment 4, at the bottom, is the one item; the
  // rest are coins.
  const SlotLook looks[8] = {{RewardTypes::Coin, 100, 1.0f, 1, Color::Hex(0xF0473A)},
                             {RewardTypes::Coin, 200, 2.0f, 1, Color::Hex(0x2E86FF)},
                             {RewardTypes::Coin, 50, 0.5f, 1, Color::Hex(0x2ECC71)},
                             {RewardTypes::Coin, 150, 1.5f, 1, Color::Hex(0xB455F5)},
                             {RewardTypes::Item, 100, 1.0f, 1, Color::Hex(0xFF9F1C)},
                             {RewardTypes::Coin, 300, 3.0f, 1, Color::Hex(0x19C6C0)},
                             {RewardTypes::Coin, 75, 0.75f, 1, Color::Hex(0xFF5FA2)},
                             {RewardTypes::Coin, 500, 5.0f, 1, Color::Hex(0xFFD34D)}};
  for (int k = 0; k < 8; ++k) {
    // Segment k sits 45k degrees anticlockwise from the top, so a disc turned by -45k brings it under
    // the pointer.
    const float a = 45.0f * k * 3.14159265f / 180.0f;
    // The added 0.3927 radians is 22.5 degrees, half a segment, so the line falls between two
    // plates. Its centre is 200 out and its length 400, so it runs from the hub to 400, inside the
    // disc's radius of 415. For segment 0 the centre is about (-77, 185).
    Image* divider = UiKit::Img(wheel, "Divider" + std::to_string(k), SpriteShape::None, {0.5f, 0.5f}, {8, 400},
                                {-std::sin(a + 0.3927f) * 200, std::cos(a + 0.3927f) * 200}, Color(1, 1, 1, 0.5f));
    divider->transform().SetLocalRotation(Quat::Euler(0, 0, 45.0f * k + 22.5f));
    const std::string name = "SpinSlot" + std::to_string(k);
    // The minus before the sine makes angles grow anticlockwise: segment 2, at 90 degrees, lands
    // at (-280, 0), on the left. Neighbouring centres are about 214 apart, so plates 190 wide do
    // not touch.
    Image* plate = UiKit::Img(wheel, name, SpriteShape::Circle, {0.5f, 0.5f}, {190, 190},
                              {-std::sin(a) * 280, std::cos(a) * 280}, looks[k].color);
    // The plate leans with its segment, so a disc turned by -45k cancels the lean and the winning
    // plate stands upright under the pointer.
    plate->transform().SetLocalRotation(Quat::Euler(0, 0, 45.0f * k));
    auto* slot = plate->gameObject().AddComponent<SpinSlot>();
    slot->rewardType = looks[k].type;
    slot->moneyReward = looks[k].minimum;
    slot->numScale = looks[k].scale;
    slot->itemReward = looks[k].items;
    Transform& t = plate->transform();
    // Both pictures are made for every slot in nearly the same place, and neither is hidden here.
    // The slot holds both so that one can be chosen by its reward type.
    slot->coinImg = &UiKit::Img(t, name + "Coin", SpriteShape::Coin, {0.5f, 0.62f}, {96, 96})->gameObject();
    slot->itemImg = &UiKit::Img(t, name + "Hero", SpriteShape::Shield, {0.5f, 0.55f}, {110, 110})->gameObject();
    slot->moneyTxt = UiKit::Label(t, name + "Money", "", 40, {0.5f, 0.22f}, {180, 50});
    slot->rewardTrans = plate->GetComponent<RectTransform>();
    // Index k in this list has to stay the segment number, because the angle that brings a slot
    // under the pointer is worked out from it.
    s->spinSlots.push_back(slot);
  }
  // Added after the dividers, so the hub hides the point where their inner ends meet.
  UiKit::Img(wheel, "WheelHub", SpriteShape::Circle, {0.5f, 0.5f}, {150, 150}, {}, kGold);
  UiKit::Img(wheel, "WheelHubStar", SpriteShape::Star, {0.5f, 0.5f}, {90, 90}, {}, Color::Hex(0xFF9F1C));
  // A child of the roulette node and not of the disc, so it keeps its place at the top while the
  // disc turns. At 430 its centre lies on the rim, between the disc's radius of 415 and the rim's
  // 440.
  Image* pointer = UiKit::Img(rs, "WheelPointer", SpriteShape::Arrow, {0.5f, 0.5f}, {130, 110}, {0, 430}, kRed);
  pointer->transform().SetLocalRotation(Quat::Euler(0, 0, -90));

  Btn spin = MakeBtn(root, "SpinWheelBtn", "SPIN", kGreen, {420, 170}, {0, -500});
  s->ads = AdBadge(spin.face(), "SpinAd");
  spin.button->onClick.AddForever([s] { s->SpinBtn(); });
  s->timeTxt = UiKit::Label(root, "SpinTimeTxt", "", 42, {0.5f, 0.5f}, {900, 60}, {0, -630});
  // These lie under the reward panel, whose dim is only 0.8 opaque and would let them show
  // through. The list lets the handler switch them together.
  s->behindReward = {&roulette->gameObject(), &spin.root->gameObject(), &s->timeTxt->gameObject()};
  // There is no panel to take a corner from, so this one is anchored to the screen's upper right
  // corner and CloseBtn is not used.
  Btn close = MakeBtn(root, "SpinCloseBtn", "", kRed, {120, 120}, {-100, -270}, {1.0f, 1.0f});
  s->backButton = close.button;
  UiKit::Img(close.face(), "SpinCloseIcon", SpriteShape::Cross, {0.5f, 0.55f}, {64, 64});
  close.button->onClick.AddForever([s] { s->SkipBtn(); });

  // The reward panel over the wheel.
  RectTransform* back = UiKit::Node(root, "SpinRewardPanel", {0.5f, 0.5f}, {0, 0});
  // The panel is created after the wheel and its buttons, so its dim is drawn over them and
  // catches taps meant for them.
  back->Stretch();
  Image* backDim = UiKit::Img(back->transform(), "SpinRewardDim", SpriteShape::None, {0.5f, 0.5f}, {}, {}, Color(0, 0, 0, 0.8f));
  backDim->GetComponent<RectTransform>()->Stretch({-kDimBleed, -kDimBleed}, {-kDimBleed, -kDimBleed});
  backDim->raycastTarget = true;
  s->backPan = back->gameObject().AddComponent<CanvasGroup>();
  Transform& b = back->transform();
  UiKit::Label(b, "SpinRewardTitle", "YOU WON!", 90, {0.5f, 0.5f}, {900, 120}, {0, 470}, kGold, Color::Hex(0x5A3200), 7);
  s->lightTrans = UiKit::Img(b, "SpinLight", SpriteShape::SoftCircle, {0.5f, 0.5f}, {200, 200}, {0, 80},
                             Color(1, 0.85f, 0.3f, 0.55f))
                      ->GetComponent<RectTransform>();
  // The picture and the amount are children of this node, so moving or scaling it carries both.
  RectTransform* copy = UiKit::Node(b, "SpinRewardIcon", {0.5f, 0.5f}, {260, 260}, {0, 80});
  s->coinTrans = copy;
  s->coinTransIcon = UiKit::Img(copy->transform(), "SpinRewardIconImg", SpriteShape::Coin, {0.5f, 0.6f}, {220, 220});
  // An anchor below zero places the text under its parent: (-0.1 - 0.5) times 260 is 156 below the
  // centre, clear of the picture above it.
  s->coinTransTxt = UiKit::Label(copy->transform(), "SpinRewardAmount", "", 80, {0.5f, -0.1f}, {500, 100}, {}, kGold);
  // Shares its spot with the coin icon, so the two should not be shown together. Portrait leaves
  // this one hidden.
  s->newHero = Portrait(b, "SpinNewHero", {240, 260}, {0, 80});
  s->newHero->turnSpeed = 45;
  Btn claim = MakeBtn(b, "SpinClaimBtn", "CLAIM", kGreen, {360, 140}, {0, -560});
  claim.button->onClick.AddForever([s] { s->ClaimBtn(); });
  s->claimBtn = claim.root;
  Btn x2 = MakeBtn(b, "SpinClaimX2Btn", "CLAIM x2", kOrange, {440, 170}, {0, -380});
  AdBadge(x2.face(), "SpinClaimX2Ad");
  x2.button->onClick.AddForever([s] { s->Claimx2Btn(); });
  s->claimx2Btn = x2.root;
  back->gameObject().SetActive(false);
  return s;
}

BonusPackUIHandler* BuildBonusPack(Transform& frame) {
  auto* s = Screen<BonusPackUIHandler>(frame, "BonusPackUI", 0.25f, 0.2f);
  const Vec2 size{860, 900};
  RectTransform* panel = Panel(s->transform(), "BonusPanel", size);
  s->popup = panel;
  Transform& p = panel->transform();
  Title(p, "BonusTitle", "BONUS PACK", 350);
  UiKit::Img(p, "BonusGlow", SpriteShape::SoftCircle, {0.5f, 0.5f}, {520, 520}, {0, 80}, Color(1, 0.85f, 0.3f, 0.5f));
  UiKit::Img(p, "BonusGift", SpriteShape::Gift, {0.5f, 0.5f}, {300, 300}, {0, 90});
  Image* coin = UiKit::Img(p, "BonusCoin", SpriteShape::Coin, {0.5f, 0.5f}, {90, 90}, {-140, -130});
  (void)coin;
  // The box runs from -140 to 260 and the coin reaches -95, so an amount wide enough to fill the
  // box would run onto the coin.
  s->rewardTxt = UiKit::Label(p, "BonusRewardTxt", "", 86, {0.5f, 0.5f}, {400, 110}, {60, -130}, kGold);
  Btn claim = MakeBtn(p, "BonusClaimBtn", "CLAIM", kGreen, {420, 160}, {0, -320});
  AdBadge(claim.face(), "BonusClaimAd");
  claim.button->onClick.AddForever([s] { s->OnClaimBtnClick(); });
  s->rewardBtn = claim.root;
  Btn close = CloseBtn(p, "BonusCloseBtn", size);
  s->backButton = close.button;
  close.button->onClick.AddForever([s] { s->CloseBtn(); });
  return s;
}

// Besides the frame it needs the start screen, whose dictionary button becomes the handler's
// target.
PreviewNewHeroUIHandler* BuildPreview(Transform& frame, GameStartUIHandler& start) {
  auto* s = Screen<PreviewNewHeroUIHandler>(frame, "PreviewNewHeroUI", 0.25f, 0.25f);
  const Vec2 size{900, 1180};
  RectTransform* panel = Panel(s->transform(), "PreviewPanel", size);
  s->popupRect = panel;
  Transform& p = panel->transform();
  Title(p, "PreviewTitle", "NEW HERO!", 490);
  s->lightRect = UiKit::Img(p, "PreviewLight", SpriteShape::Star, {0.5f, 0.5f}, {760, 760}, {0, 120},
                            Color(1, 0.9f, 0.4f, 0.35f))
                     ->GetComponent<RectTransform>();
  // The stand and the hero are children of this node, so they move as one. The light, the name and
  // the numbers belong to the panel and are not affected.
  RectTransform* bg = UiKit::Node(p, "PreviewPedestal", {0.5f, 0.5f}, {520, 560}, {0, 110});
  s->bg = bg;
  UiKit::Img(bg->transform(), "PedestalTop", SpriteShape::Circle, {0.5f, 0.12f}, {420, 110}, {},
             Color::Hex(0x8A93B8));
  s->newHero = Portrait(bg->transform(), "PreviewHero", {420, 440}, {0, 60});
  s->newHero->pixels = 320;
  s->newHero->levelTxt->gameObject().SetActive(false);  // the name below says the level
  s->newHero->levelTxt = nullptr;
  s->nameTxt = UiKit::Label(p, "PreviewName", "", 52, {0.5f, 0.5f}, {800, 70}, {0, -200});
  UiKit::Img(p, "PreviewDamageIcon", SpriteShape::Star, {0.5f, 0.5f}, {70, 70}, {-270, -285}, kOrange);
  s->damegeTxt = UiKit::Label(p, "PreviewDamage", "", 56, {0.5f, 0.5f}, {220, 70}, {-140, -285});
  UiKit::Img(p, "PreviewHealthIcon", SpriteShape::Heart, {0.5f, 0.5f}, {70, 70}, {90, -285}, kRed);
  s->healthTxt = UiKit::Label(p, "PreviewHealth", "", 56, {0.5f, 0.5f}, {220, 70}, {220, -285});
  // The caption is empty because the coin picture and the reward text are put on the face in its
  // place.
  Btn claim = MakeBtn(p, "PreviewClaimBtn", "", kGreen, {440, 160}, {0, -440});
  AdBadge(claim.face(), "PreviewClaimAd");
  UiKit::Img(claim.face(), "PreviewClaimCoin", SpriteShape::Coin, {0.25f, 0.55f}, {80, 80});
  s->rewardTxt = UiKit::Label(claim.face(), "PreviewRewardTxt", "", 62, {0.6f, 0.55f}, {260, 90});
  claim.button->onClick.AddForever([s] { s->ClaimBtn(); });
  Btn exit = CloseBtn(p, "PreviewExitBtn", size);
  s->backButton = exit.button;
  exit.button->onClick.AddForever([s] { s->ExitBtn(); });
  // Read once here, so the start screen must have its dictionary button before Build runs; a
  // button assigned later would not be picked up.
  s->targetTrans = start.dictionaryBtn;
  return s;
}

DictionaryUIHandler* BuildDictionary(Transform& frame) {
  auto* s = Screen<DictionaryUIHandler>(frame, "DictionaryUI", 0.25f, 0.2f);
  const Vec2 size{1040, 1560};
  RectTransform* panel = Panel(s->transform(), "DictionaryPanel", size, {0, -40});
  Transform& p = panel->transform();
  Title(p, "DictionaryTitle", "HEROES", 710);
  std::vector<std::string> names;
  // Heroes are collected when the screen is built. Without shared data the list stays empty and
  // the screen opens with no cards; heroes added to the data afterwards get none either.
  if (const BoardData* data = BoardData::Shared())
    for (const CharacterSO& so : data->units)
      if (so.characterType == CharacterType::Hero) names.push_back(so.nameChar);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = "HeroCard_" + names[i];
    // Six cards to a row: index 8 gives column 2 and row 1, which puts it at (-84, 302). The
    // panel's height has room for six rows, so more than 36 heroes would need a larger panel or
    // smaller steps.
    const int col = static_cast<int>(i % 6), row = static_cast<int>(i / 6);
    Image* bg = UiKit::Img(p, name, SpriteShape::Panel, {0.5f, 0.5f}, {156, 215},
                           {-420.0f + 168 * col, 530.0f - 228 * row}, kCard);
    Transform& t = bg->transform();
    auto* card = bg->gameObject().AddComponent<CharacterCad>();
    // The hero's name from the board data ties the card to its unit, and it also forms the names
    // of the card's objects, so it should be unique.
    card->heroList = names[i];
    card->avatarImg = Portrait(t, name + "Avatar", {120, 124}, {0, 36});
    // Health over damage, a line apart, between the figure's level and the card's foot.
    UiKit::Img(t, name + "HpIcon", SpriteShape::Heart, {0.15f, 0.235f}, {30, 30}, {}, kRed);
    card->healthTxt = UiKit::Label(t, name + "Hp", "", 26, {0.6f, 0.235f}, {110, 34});
    UiKit::Img(t, name + "DmgIcon", SpriteShape::Star, {0.15f, 0.075f}, {30, 30}, {}, kOrange);
    card->damegeTxt = UiKit::Label(t, name + "Dmg", "", 26, {0.6f, 0.075f}, {110, 34});
    Image* badge = UiKit::Img(t, name + "New", SpriteShape::RoundedRect, {0.8f, 0.93f}, {80, 40}, {}, kRed);
    UiKit::Label(badge->transform(), name + "NewText", "NEW", 26, {0.5f, 0.5f}, {80, 40});
    // The badge starts hidden, and its text is a child, so the card can show or hide both through
    // newImgObj.
    badge->gameObject().SetActive(false);
    card->newImgObj = &badge->gameObject();
    s->characterCads.push_back(card);
  }
  Btn close = CloseBtn(p, "DictionaryCloseBtn", size);
  s->backButton = close.button;
  close.button->onClick.AddForever([s] { s->CloseBtn(); });
  return s;
}

// The floating gift box over the board: a red box with a gold ribbon, its amount and a pointing hand.
void BuildGiftBox(World& world) {
  // This root has no mesh of its own. The body, ribbons, label and hand are its children, so
  // moving it moves the whole box.
  GameObject* go = world.CreateObject("GiftBox");
  auto* box = go->AddComponent<GiftBox>();
  auto body = world.CreateObject("GiftBoxBody", &go->transform());
  auto* mr = body->AddComponent<MeshRenderer>();
  mr->mesh = Mesh::RoundedBox({1.6f, 1.4f, 1.6f}, 0.15f);
  mr->SetSharedMaterial(std::make_shared<Material>("GiftBox", Color::Hex(0xE8374B)));
  for (int i = 0; i < 2; ++i) {
    GameObject* ribbon = world.CreateObject("GiftBoxRibbon", &go->transform());
    auto* r = ribbon->AddComponent<MeshRenderer>();
    // Two strips cross at right angles, the first along x and the second along z. They are 0.1
    // larger than the body in length and height, so they stand 0.05 proud of it and their faces do
    // not fight with the body's for the same depth.
    r->mesh = Mesh::Box(i == 0 ? Vec3{1.7f, 1.5f, 0.35f} : Vec3{0.35f, 1.5f, 1.7f});
    r->SetSharedMaterial(std::make_shared<Material>("GiftBox", Color::Hex(0xFFD34D)));
  }
  GameObject* label = world.CreateObject("GiftBoxLabel", &go->transform());
  // The label object is made in either case, but in a world that is not rendered rewardTxt is not
  // set, so GiftBox has to cope without it.
  if (SceneArt::Rendered(world)) {  // a text only where something draws it
    auto* text = label->AddComponent<WorldText>();
    text->fontSize = 0.9f;
    text->color = Color::Hex(0xFFD34D);
    text->offset = {0, 1.5f, 0};
    box->rewardTxt = text;
  }
  GameObject* hand = world.CreateObject("GiftBoxHand", &go->transform());
  hand->transform().SetLocalPosition({0.9f, -1.1f, -0.4f});
  auto* hr = hand->AddComponent<MeshRenderer>();
  hr->mesh = Mesh::Sphere(0.28f);
  hr->SetSharedMaterial(std::make_shared<Material>("GiftBox", Color::Hex(0xF2C7A0)));
  // The box gets the hand separately, so it can be moved or hidden without touching the rest.
  box->hand = hand;
}

}  // namespace

namespace RewardScreens {

// Meant to run once for a frame: a second call would add another set of screens and overwrite the
// stored handlers, leaving the first set in place. Screens built later are drawn above earlier
// ones, so the preview lies over the dictionary.
void Build(World& world, Transform& frame, GamePlayUIController& router, GameStartUIHandler& start) {
  router.dailyRewardUIHandler = BuildDaily(frame);
  start.rewardWeekUIHandler = BuildWeek(frame);
  router.spinUIHandler = BuildSpin(frame);
  router.bonusPackUIHandler = BuildBonusPack(frame);
  start.dictionaryUIHandler = BuildDictionary(frame);
  router.previewNewHeroUIHandler = BuildPreview(frame, start);
  // The money counter stays above them, so the coins they pay are seen landing.
  for (int i = 0; i < frame.ChildCount(); ++i)
    if (frame.GetChild(i)->gameObject().Name() == "MoneyPill") {
      // This has to follow the builders, since each of them appends a screen at the end. Only
      // direct children are searched, by name, and nothing moves if none matches. The loop stops
      // at once because the move shifts the child indexes it is walking.
      frame.GetChild(i)->SetAsLastSibling();
      break;
    }
  BuildGiftBox(world);
}

}  // namespace RewardScreens
