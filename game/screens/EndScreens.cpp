/*
 * Assembles the end-of-level screens in code. Small helpers make a node, picture, label, button or
 * backdrop; the builders layer them, put a handler component on the screen's root and fill its
 * public fields with the pieces it drives. Buttons reach the handlers through callbacks that
 * capture a raw handler pointer, so handler and button must share a lifetime. Creation order
 * matters: shadows and backdrops are made before what lies on them. A screen that starts hidden is
 * switched off only after its fields are set.
 */
#include "game/screens/EndScreens.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/Chest3DAnimationListener.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GameWinUIHandler.h"
#include "game/screens/HaveKeyUIController.h"
#include "game/screens/LoseRunnerUIHandler.h"
#include "game/screens/OpenByKeyChest.h"
#include "game/screens/OpenChestUIHandler.h"
#include "game/screens/StarBurst.h"

using engine::Color;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::SpriteShape;
using engine::ui::Text;

namespace {

// Shared palette; kInk is also the outline colour that Label gives its text.
const Color kInk = Color::Hex(0x2A1A0E);
const Color kGold = Color::Hex(0xFFC93A);
const Color kGreen = Color::Hex(0x3CC84A);
const Color kBlue = Color::Hex(0x2E86FF);
const Color kRed = Color::Hex(0xF0473A);
const Color kCream = Color::Hex(0xFFF4DC);

// Base of the other helpers: a child object on the UI layer with a rect of the given size, offset
// by pos from its anchor.
RectTransform* Node(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos = {}) {
  engine::GameObject* go = parent.gameObject().world().CreateObject(name, &parent);
  go->SetLayer(engine::ui::kUiLayer);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Place(anchor, size, pos);
  // With a centred pivot, pos names the middle of the rect, and scaling grows or shrinks it around
  // that middle.
  rt->pivot = {0.5f, 0.5f};
  return rt;
}

Image* Pic(engine::Transform& parent, const std::string& name, SpriteShape shape, Vec2 anchor, Vec2 size, Vec2 pos,
           Color color) {
  auto* img = Node(parent, name, anchor, size, pos)->gameObject().AddComponent<Image>(shape);
  img->color = color;
  // Pictures let presses through by default. The three that must catch them turn this back on: a
  // button's face, a screen's dim backdrop and a chest's glow.
  img->raycastTarget = false;
  // These shapes are drawn at many sizes; slicing keeps their corners and edges from stretching
  // with the middle. The other shapes are scaled whole.
  if (shape == SpriteShape::Button || shape == SpriteShape::RoundedRect || shape == SpriteShape::Panel ||
      shape == SpriteShape::Shadow)
    img->type = engine::ui::ImageType::Sliced;
  return img;
}

Text* Label(engine::Transform& parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
            Vec2 box, Vec2 pos = {}, Color color = Color::White(), float outline = 6) {
  auto* t = Node(parent, name, anchor, box, pos)->gameObject().AddComponent<Text>(text);
  t->fontSize = size;
  t->color = color;
  t->outlineColor = kInk;
  t->outlineWidth = outline;
  // An outline of 0 also removes the shadow, which leaves flat text such as the dark caption of
  // the AD badge.
  t->shadowColor = outline > 0 ? Color(0, 0, 0, 0.35f) : Color::Clear();
  t->shadowOffset = {0, -5};
  t->bold = true;
  return t;
}

// A bevelled button with a drop shadow; returns its holder's rect (the shadow moves and scales with it).
// The pressable face carries the button's name (--press NAME).
RectTransform* Btn(engine::Transform& parent, const std::string& name, const std::string& caption, Color face,
                   Vec2 anchor, Vec2 size, Vec2 pos, std::function<void()> onClick) {
  // The holder has no picture of its own. Face and shadow are its children, so a handler that
  // scales or hides the returned rect takes the whole button along.
  RectTransform* root = Node(parent, name + "Holder", anchor, size, pos);
  Pic(root->transform(), "Shadow", SpriteShape::Shadow, {0.5f, 0.5f}, size + Vec2{40, 40}, {0, -14}, Color::White());
  Image* img = Pic(root->transform(), name, SpriteShape::Button, {0.5f, 0.5f}, size, {}, face);
  img->raycastTarget = true;
  auto* b = img->gameObject().AddComponent<engine::ui::Button>();
  // The listener is not removed later, so whatever the callback captures must live as long as the
  // button. The builders below capture a handler that sits on an ancestor object.
  b->onClick.AddForever(std::move(onClick));
  // The font follows the height: a button 170 high gets 170 x 0.38 = 64.6. An empty caption
  // creates no text, and the caller then adds its own icon or label to the holder.
  if (!caption.empty()) Label(img->transform(), "Caption", caption, size.y * 0.38f, {0.5f, 0.5f}, size - Vec2{24, 0}, {0, 6});
  return root;
}

// An "AD" badge on a button's corner.
void AdBadge(RectTransform& button) {
  // The offset is measured from the button's centre: for a 600 x 170 button it is (300 - 30, 85 -
  // 10) = (270, 75), on the top right corner. It needs a button of fixed size, because it reads
  // the size delta.
  Vec2 s = button.SizeDelta();
  Image* tag = Pic(button.transform(), "AdBadge", SpriteShape::RoundedRect, {0.5f, 0.5f}, {96, 56},
                   {s.x * 0.5f - 30, s.y * 0.5f - 10}, Color::Hex(0xFFE23A));
  Label(tag->transform(), "AdText", "AD", 36, {0.5f, 0.5f}, {96, 56}, {0, 2}, kInk, 0);
}

// Root of a screen: a rect stretched over its parent, with a canvas group the handler can fade. A
// dim of 0 makes no backdrop; the win and lose screens use that because the end-of-game screen
// around them already has one.
engine::ui::CanvasGroup* Screen(engine::Transform& parent, const std::string& name, float dim) {
  RectTransform* rt = Node(parent, name, {0.5f, 0.5f}, {1080, 1920});
  rt->Stretch();
  auto* group = rt->gameObject().AddComponent<engine::ui::CanvasGroup>();
  if (dim > 0) {
    Image* back = Pic(rt->transform(), "Dim", SpriteShape::None, {0.5f, 0.5f}, {1080, 1920}, {}, Color(0.05f, 0.03f, 0.12f, dim));
    // Past the portrait column, so the bars of a wide or tall window darken too.
    back->GetComponent<RectTransform>()->Stretch({-4000, -4000}, {-4000, -4000});
    back->raycastTarget = true;  // the board under the screen takes no touches
  }
  return group;
}

// A ribbon title with a caption.
RectTransform* Ribbon(engine::Transform& parent, const std::string& caption, Color face, Vec2 anchor, Vec2 pos = {},
                      float fontSize = 112) {
  RectTransform* rt = Node(parent, "Title", anchor, {820, 190}, pos);
  Pic(rt->transform(), "Shadow", SpriteShape::Shadow, {0.5f, 0.5f}, {860, 230}, {0, -16}, Color::White());
  Pic(rt->transform(), "Band", SpriteShape::Button, {0.5f, 0.5f}, {820, 190}, {}, face);
  Text* t = Label(rt->transform(), "Caption", caption, fontSize, {0.5f, 0.5f}, {800, 170}, {0, 8}, Color::White(), 9);
  // Keeps the title on one line. The band does not grow with its caption, so a longer title needs
  // a smaller font, as the chest screen does with 92 instead of 112.
  t->wrap = false;
  return rt;
}

// A slider used only as a display. The fill sits in an area inset from the track, by (460 - 440) /
// 2 = 10 at the sides and (64 - 46) / 2 = 9 above and below, so a dark rim stays visible at full
// value.
engine::ui::Slider* ProgressBar(engine::Transform& parent, Vec2 pos, Text** percent) {
  RectTransform* track = Node(parent, "Progress", {0.5f, 0.5f}, {460, 64}, pos);
  Pic(track->transform(), "Track", SpriteShape::RoundedRect, {0.5f, 0.5f}, {460, 64}, {}, Color::Hex(0x3A2A55));
  RectTransform* area = Node(track->transform(), "FillArea", {0.5f, 0.5f}, {440, 46});
  Image* fill = Pic(area->transform(), "Fill", SpriteShape::RoundedRect, {0.5f, 0.5f}, {440, 46}, {}, kGreen);
  RectTransform* fr = fill->GetComponent<RectTransform>();
  fr->Stretch();
  auto* slider = track->gameObject().AddComponent<engine::ui::Slider>();
  slider->fillRect = fr;
  // The player must not be able to drag the progress.
  slider->interactable = false;
  // The range is in percent, the same scale that EndGameReward's progress values use.
  slider->SetMaxValue(100);
  *percent = Label(track->transform(), "Percent", "0%", 44, {0.5f, 0.5f}, {300, 64}, {0, 2});
  return slider;
}

// Hands the icon and the caption back through the out pointers, which ResultBody aims at the
// result screen's fields. The caption starts empty.
void MapBadge(engine::Transform& parent, const std::string& name, Vec2 pos, Image** badge, Text** caption) {
  RectTransform* rt = Node(parent, name, {0.5f, 0.5f}, {170, 200}, pos);
  Pic(rt->transform(), "Ring", SpriteShape::Circle, {0.5f, 0.6f}, {150, 150}, {}, Color::White());
  *badge = Pic(rt->transform(), "Icon", SpriteShape::Circle, {0.5f, 0.6f}, {126, 126}, {}, Color::Hex(0x5BC453));
  // A child of the icon, not of the ring, so it follows whatever is done to the icon's transform.
  Pic((*badge)->transform(), "Peak", SpriteShape::Star, {0.5f, 0.5f}, {70, 70}, {}, Color(1, 1, 1, 0.85f));
  *caption = Label(rt->transform(), "Name", "", 30, {0.5f, 0.0f}, {200, 44}, {0, 10}, kCream, 4);
}

// The shared body of the win and the lose screen.
void ResultBody(engine::Transform& t, ResultScreen& s, Color panelTint) {
  // Fills the ResultScreen fields that the win and lose handlers have in common, so both must
  // derive from that type. The texts set here are only starting values.
  Pic(t, "PanelShadow", SpriteShape::Shadow, {0.5f, 0.5f}, {940, 760}, {0, -50}, Color::White());
  Image* panel = Pic(t, "Panel", SpriteShape::Panel, {0.5f, 0.5f}, {900, 700}, {0, -30}, panelTint);
  // From here on positions count from the panel's centre, which lies 30 below the middle of the
  // screen.
  engine::Transform& p = panel->transform();
  Label(p, "LevelCaption", "LEVEL", 52, {0.5f, 0.5f}, {400, 70}, {0, 270}, kCream);
  s.levelTxt = Label(p, "Level", "1", 96, {0.5f, 0.5f}, {400, 110}, {0, 185}, Color::White(), 8);
  MapBadge(p, "CurrentMap", {-320, 30}, &s.currentMapImg, &s.currentMapTxt);
  MapBadge(p, "NextMap", {320, 30}, &s.nextMapImg, &s.nextMapTxt);
  s.damegePercent = ProgressBar(p, {0, 50}, &s.percentTxt);
  Image* rewardBox = Pic(p, "RewardBox", SpriteShape::RoundedRect, {0.5f, 0.5f}, {560, 150}, {0, -190}, Color(0, 0, 0, 0.28f));
  s.coinImg = Pic(rewardBox->transform(), "Coin", SpriteShape::Coin, {0.5f, 0.5f}, {110, 110}, {-170, 0}, Color::White())
                  ->GetComponent<RectTransform>();
  s.rewardEndGameTxt = Label(rewardBox->transform(), "Reward", "0", 96, {0.5f, 0.5f}, {340, 130}, {60, 4}, kGold, 8);
}

// The win screen adds a glow, three stars with bursts and the claim buttons to the shared body.
// The claim buttons' holders are stored in the handler so that it can move, scale or hide them.
GameWinUIHandler* BuildWin(engine::Transform& parent) {
  engine::ui::CanvasGroup* group = Screen(parent, "GameWinUI", 0);
  auto* s = group->gameObject().AddComponent<GameWinUIHandler>();
  s->canvasGroup = group;
  s->fadeInDur = 0.3f;
  engine::Transform& t = group->transform();
  Pic(t, "Glow", SpriteShape::SoftCircle, {0.5f, 0.5f}, {1300, 1100}, {0, 620}, Color(1.0f, 0.85f, 0.3f, 0.4f));
  s->rectTitle = Ribbon(t, "VICTORY!", Color::Hex(0xFF9A1F), {0.5f, 0.5f}, {0, 500});
  // Positions and sizes of the three stars, read by the same index: the middle one is larger, 230
  // against 180, and sits 50 higher.
  const float xs[3] = {-220, 0, 220}, ys[3] = {680, 730, 680}, sz[3] = {180, 230, 180};
  for (int i = 0; i < 3; ++i) {
    RectTransform* slot = Node(t, "StarSlot" + std::to_string(i), {0.5f, 0.5f}, {sz[i], sz[i]}, {xs[i], ys[i]});
    Pic(slot->transform(), "Empty", SpriteShape::Star, {0.5f, 0.5f}, {sz[i], sz[i]}, {}, Color(0, 0, 0, 0.35f));
    Image* star = Pic(slot->transform(), "Star", SpriteShape::Star, {0.5f, 0.5f}, {sz[i], sz[i]}, {}, kGold);
    // The star and its burst are added in the same pass, so index i means the same slot in
    // rectTransformsStar and particleSystemsStar. Keep the two lists in step.
    s->rectTransformsStar.push_back(star->GetComponent<RectTransform>());
    RectTransform* fx = Node(slot->transform(), "Burst", {0.5f, 0.5f}, {10, 10});
    auto* burst = fx->gameObject().AddComponent<StarBurst>();
    // Sparks alternate: an even k gives a gold star, an odd k a pale soft dot. All eight start at
    // the middle of the slot.
    for (int k = 0; k < 8; ++k)
      burst->sparks.push_back(Pic(fx->transform(), "Spark" + std::to_string(k), k % 2 ? SpriteShape::SoftCircle : SpriteShape::Star,
                                  {0.5f, 0.5f}, {54, 54}, {}, k % 2 ? Color(1, 1, 0.8f, 1) : kGold));
    s->particleSystemsStar.push_back(&fx->gameObject());
  }
  ResultBody(t, *s, Color::Hex(0x6A4BC4));
  s->claimx2Btn = Btn(t, "WinClaimX2Btn", "CLAIM x2", kGreen, {0.5f, 0.5f}, {600, 170}, {0, -560}, [s] { s->OnBtnRewardBonusClick(); });
  AdBadge(*s->claimx2Btn);
  s->claimBtn = Btn(t, "WinClaimBtn", "CLAIM", kBlue, {0.5f, 0.5f}, {380, 120}, {0, -740}, [s] { s->ClaimBtn(); });
  // Hidden last, once the handler is complete; EndGameUIHandler turns it on after a won match.
  group->gameObject().SetActive(false);
  return s;
}

// Same body and claim buttons as the win screen, but with a line of text where the stars would be
// and an extra close button.
GameLoseUIHandler* BuildLose(engine::Transform& parent) {
  engine::ui::CanvasGroup* group = Screen(parent, "GameLoseUI", 0);
  auto* s = group->gameObject().AddComponent<GameLoseUIHandler>();
  s->canvasGroup = group;
  engine::Transform& t = group->transform();
  s->rectTitle = Ribbon(t, "DEFEAT", Color::Hex(0x8A8FA8), {0.5f, 0.5f}, {0, 500});
  // Only the rect is kept, so the handler can move or scale the line but has no direct pointer to
  // its text.
  s->loseTxt = Label(t, "LoseTxt", "Your heroes fell!", 70, {0.5f, 0.5f}, {900, 110}, {0, 690}, kCream, 7)
                   ->GetComponent<RectTransform>();
  ResultBody(t, *s, Color::Hex(0x4B4F7A));
  s->claimx2Btn = Btn(t, "LoseClaimX2Btn", "CLAIM x2", kGreen, {0.5f, 0.5f}, {600, 170}, {0, -560}, [s] { s->OnBtnRewardBonusClick(); });
  AdBadge(*s->claimx2Btn);
  s->claimBtn = Btn(t, "LoseClaimBtn", "CLAIM", kBlue, {0.5f, 0.5f}, {380, 120}, {0, -740}, [s] { s->ClaimBtn(); });
  // The caption is empty because the cross is a picture. It takes no presses itself, so they reach
  // the red face below it.
  RectTransform* close = Btn(t, "LoseCloseBtn", "", kRed, {0.5f, 0.5f}, {110, 110}, {410, 300}, [s] { s->CloseBtn(); });
  Pic(close->transform(), "Cross", SpriteShape::Cross, {0.5f, 0.5f}, {60, 60}, {0, 4}, Color::White());
  group->gameObject().SetActive(false);
  return s;
}

// State machine of a chest: Idle, Hit, DieByCombat, Gone and back to Idle. Parameter names are
// matched as strings, so the code that sets them must use exactly the spelling given here.
std::shared_ptr<const engine::AnimatorController> ChestController() {
  using Desc = engine::AnimatorControllerDesc;
  // Built on the first call and then shared: the nine chests' animators point to the same constant
  // controller.
  static std::shared_ptr<const engine::AnimatorController> controller = [] {
    Desc d;
    d.name = "Chest";
    d.AddParameter("Hit", engine::AnimatorParameterType::Trigger);
    d.AddParameter("DieByCombat", engine::AnimatorParameterType::Trigger);
    d.AddParameter("Disapear", engine::AnimatorParameterType::Bool);
    d.AddState("Idle", 1.0f, true);
    // The event names here and on the next state are the ones Chest3DAnimationListener compares
    // against; a name changed on one side only would silence its sound or sparkle.
    d.AddState("Hit", 0.4f).AddEvent("OnFinishOpening", 0.35f);
    d.AddState("DieByCombat", 0.5f).AddEvent("OnFinishChestDie", 0.45f);
    d.AddState("Gone", 1.0f, true);
    d.defaultState = "Idle";
    d.AddTransition("Idle", "Hit").When("Hit");
    // The exit time of 1 holds the change back until the Hit state has played through, even if the
    // trigger is set earlier.
    d.AddTransition("Hit", "DieByCombat").When("DieByCombat").ExitTime(1.0f);
    d.AddTransition("DieByCombat", "Gone").When("Disapear").ExitTime(1.0f);
    // Clearing the bool brings the chest back to Idle, so the same object can be used again. While
    // it stays set, the chest remains in Gone.
    d.AddTransition("Gone", "Idle").When("Disapear", engine::AnimatorConditionMode::IfNot);
    std::string why;
    return engine::AnimatorController::Create(d, &why);
  }();
  return controller;
}

// The holder carries the chest component and has three layers: the glow that takes the press, the
// animated model and the reward that replaces it.
OpenByKeyChest* BuildChest(engine::Transform& parent, int i, Vec2 pos) {
  RectTransform* rt = Node(parent, "Chest" + std::to_string(i) + "Holder", {0.5f, 0.5f}, {270, 270}, pos);
  auto* c = rt->gameObject().AddComponent<OpenByKeyChest>();
  // At 300 wide the press areas of neighbouring chests, whose centres are 300 apart, touch without
  // overlapping.
  Image* hit = Pic(rt->transform(), "Chest" + std::to_string(i), SpriteShape::SoftCircle, {0.5f, 0.5f}, {300, 300}, {}, Color(1, 0.9f, 0.5f, 0.35f));
  hit->raycastTarget = true;
  hit->gameObject().AddComponent<engine::ui::Button>()->onClick.AddForever([c] { c->OnClick(); });
  c->model = Node(rt->transform(), "Model", {0.5f, 0.5f}, {230, 230});
  c->chestEffect = Pic(c->model->transform(), "Closed", SpriteShape::Chest, {0.5f, 0.5f}, {230, 230}, {}, Color::White());
  // Filled lets the picture be drawn in part, cut along its height, by changing its fill amount.
  c->chestEffect->type = engine::ui::ImageType::Filled;
  c->chestEffect->fillMethod = engine::ui::FillMethod::Vertical;
  c->chestEffect->fillOrigin = 0;
  c->chestAnim = c->model->gameObject().AddComponent<engine::Animator>(ChestController());
  // Sits on the model, next to the Animator, because the sparkle appears at the position of the
  // listener's own transform.
  c->model->gameObject().AddComponent<Chest3DAnimationListener>();
  RectTransform* reward = Node(rt->transform(), "Reward", {0.5f, 0.5f}, {250, 250});
  Pic(reward->transform(), "Shine", SpriteShape::SoftCircle, {0.5f, 0.5f}, {280, 280}, {}, Color(1, 0.85f, 0.3f, 0.7f));
  Pic(reward->transform(), "Coin", SpriteShape::Coin, {0.5f, 0.5f}, {130, 130}, {0, 30}, Color::White());
  c->amountTxt = Label(reward->transform(), "Amount", "0", 64, {0.5f, 0.5f}, {260, 80}, {0, -70}, kGold, 7);
  c->rewardHolder = &reward->transform();
  // The reward stays hidden while the chest is closed; the amount is a child, so it appears
  // together with the shine and the coin.
  reward->gameObject().SetActive(false);
  return c;
}

// Placed beside the end-of-game screen and not inside it, so it brings its own backdrop, darker at
// 0.82, and does not depend on that screen being active.
OpenChestUIHandler* BuildChestScreen(engine::Transform& parent) {
  engine::ui::CanvasGroup* group = Screen(parent, "OpenChestUI", 0.82f);
  auto* s = group->gameObject().AddComponent<OpenChestUIHandler>();
  s->canvasGroup = group;
  engine::Transform& t = group->transform();
  Ribbon(t, "OPEN CHESTS", Color::Hex(0xC76A1F), {0.5f, 0.5f}, {0, 740}, 92);

  RectTransform* keys = Node(t, "KeyUi", {0.5f, 0.5f}, {520, 150}, {0, 560});
  s->keyUi = keys->gameObject().AddComponent<engine::ui::CanvasGroup>();
  Pic(keys->transform(), "Back", SpriteShape::RoundedRect, {0.5f, 0.5f}, {520, 150}, {}, Color(0, 0, 0, 0.4f));
  // Keys stand left to right at x = -150, 0 and 150, in list order.
  for (int i = 0; i < 3; ++i)
    s->keyImgs.push_back(Pic(keys->transform(), "Key" + std::to_string(i), SpriteShape::Key, {0.5f, 0.5f}, {130, 130},
                             {-150.0f + 150.0f * static_cast<float>(i), 0}, Color::White()));

  RectTransform* grid = Node(t, "Chests", {0.5f, 0.5f}, {900, 900}, {0, 30});
  // Nine chests row by row from the top left. Integer division gives the row: i = 5 is column 2,
  // row 1, so it lands at (300, 0) in the grid.
  for (int i = 0; i < 9; ++i)
    s->chests.push_back(BuildChest(grid->transform(), i, {-300.0f + 300.0f * static_cast<float>(i % 3), 300.0f - 300.0f * static_cast<float>(i / 3)}));

  RectTransform* panel = Node(t, "ButtonHolder", {0.5f, 0.5f}, {1000, 560}, {0, -660});
  s->buttonHolder = panel->gameObject().AddComponent<engine::ui::CanvasGroup>();
  // The two pairs of buttons share their places: this one and the x2 claim at (0, 120), the
  // refusal and the plain claim at (0, -60). Only one pair should be visible at a time.
  s->moreKey = Btn(panel->transform(), "ChestMoreKeyBtn", "", kGreen, {0.5f, 0.5f}, {600, 170}, {0, 120}, [s] { s->GetThreeKeyBtn(); });
  Label(s->moreKey->transform(), "Caption", "+3", 70, {0.5f, 0.5f}, {200, 120}, {-90, 6});
  Pic(s->moreKey->transform(), "Key", SpriteShape::Key, {0.5f, 0.5f}, {110, 110}, {50, 6}, Color::White());
  AdBadge(*s->moreKey);
  s->noThanksBtn = Btn(panel->transform(), "ChestNoThanksBtn", "NO, THANKS", Color::Hex(0x8A8FA8), {0.5f, 0.5f}, {380, 110},
                       {0, -60}, [s] { s->NoThanksBtn(); });
  s->claim = Btn(panel->transform(), "ChestClaimX2Btn", "", kGreen, {0.5f, 0.5f}, {600, 170}, {0, 120}, [s] { s->Claimx2Btn(); });
  Pic(s->claim->transform(), "Coin", SpriteShape::Coin, {0.5f, 0.5f}, {90, 90}, {-180, 6}, Color::White());
  s->x2ClaimRewardTxt = Label(s->claim->transform(), "Amount", "0", 66, {0.5f, 0.5f}, {360, 120}, {50, 8});
  AdBadge(*s->claim);
  s->claimBtn = Btn(panel->transform(), "ChestClaimBtn", "", kBlue, {0.5f, 0.5f}, {380, 110}, {0, -60}, [s] { s->ClaimBtn(); });
  Pic(s->claimBtn->transform(), "Coin", SpriteShape::Coin, {0.5f, 0.5f}, {64, 64}, {-110, 4}, Color::White());
  s->claimRewardTxt = Label(s->claimBtn->transform(), "Amount", "0", 48, {0.5f, 0.5f}, {240, 90}, {40, 6});
  // The claim pair starts out of sight in two different ways: this button is inactive, while the
  // plain claim below stays active at scale 0. Showing them therefore takes an activation for one
  // and a scale for the other.
  s->claim->gameObject().SetActive(false);
  s->claimBtn->SetLocalScale(0.0f);
  // The panel is off as well, so none of its buttons can appear until it is activated.
  panel->gameObject().SetActive(false);
  group->gameObject().SetActive(false);
  return s;
}

LoseRunnerUIHandler* LoseRunner(engine::Transform& parent) {
  engine::ui::CanvasGroup* group = Screen(parent, "LoseRunnerUI", 0.7f);
  auto* s = group->gameObject().AddComponent<LoseRunnerUIHandler>();
  s->canvasGroup = group;
  engine::Transform& t = group->transform();
  // Anchored at 68% of the frame's height, not at the centre: on a 1920-high frame that is 0.18 x
  // 1920 = 345.6 above the middle, and it shifts with the height.
  Ribbon(t, "OOPS!", kRed, {0.5f, 0.68f});
  Label(t, "Hint", "The master fell on the road", 56, {0.5f, 0.5f}, {900, 90}, {0, 150}, kCream, 6);
  RectTransform* revive = Btn(t, "ReviveBtn", "REVIVE", kGreen, {0.5f, 0.5f}, {600, 170}, {0, -120}, [s] { s->ReviveBtn(); });
  Pic(revive->transform(), "Heart", SpriteShape::Heart, {0.5f, 0.5f}, {90, 90}, {-220, 6}, Color::White());
  AdBadge(*revive);
  // The whole holder is stored, so hiding it also removes the shadow, the heart and the badge.
  s->reviveBtn = &revive->gameObject();
  Btn(t, "TryAgainBtn", "TRY AGAIN", kBlue, {0.5f, 0.5f}, {460, 130}, {0, -330}, [s] { s->TryAgainBtn(); });
  group->gameObject().SetActive(false);
  return s;
}

HaveKeyUIController* BuildKeyCounter(engine::Transform& parent) {
  // Anchored to the left edge at 82% of the height. Half the width is 165, so with its centre at
  // -180 the right side ends 15 units outside the edge; the handler has to move it in to show it.
  RectTransform* rt = Node(parent, "HaveKeyUI", {0.0f, 0.82f}, {330, 120}, {-180, 0});
  Pic(rt->transform(), "Back", SpriteShape::RoundedRect, {0.5f, 0.5f}, {330, 120}, {}, Color(0, 0, 0, 0.45f));
  auto* k = rt->gameObject().AddComponent<HaveKeyUIController>();
  for (int i = 0; i < 3; ++i)  // empty slots under the keys
    Pic(rt->transform(), "Slot" + std::to_string(i), SpriteShape::Key, {0.5f, 0.5f}, {90, 90},
        {-95.0f + 95.0f * static_cast<float>(i), 0}, Color(0, 0, 0, 0.45f));
  // A second loop, so that the keys are created after the slots and cover them. Both use x = -95,
  // 0 and 95; hiding a key uncovers the dark slot at the same spot.
  for (int i = 0; i < 3; ++i)
    k->keyImgs.push_back(Pic(rt->transform(), "Key" + std::to_string(i), SpriteShape::Key, {0.5f, 0.5f}, {90, 90},
                             {-95.0f + 95.0f * static_cast<float>(i), 0}, Color::White()));
  return k;
}

}  // namespace

EndScreenParts EndScreens::Build(engine::Transform& root) {
  EndScreenParts parts;
  parts.haveKey = BuildKeyCounter(root);
  // The win and lose screens are built inside this one, so they can be seen only while it is
  // active, and its backdrop serves both.
  engine::ui::CanvasGroup* end = Screen(root, "EndGameUI", 0.55f);
  parts.endGame = end->gameObject().AddComponent<EndGameUIHandler>();
  parts.endGame->canvasGroup = end;
  parts.win = BuildWin(end->transform());
  parts.lose = BuildLose(end->transform());
  parts.endGame->gameWinUIHandler = parts.win;
  parts.endGame->gameLoseUIHandler = parts.lose;
  end->gameObject().SetActive(false);
  parts.chest = BuildChestScreen(root);
  // Both results lead to the same chest screen, so the links can be set only after it has been
  // built.
  parts.win->openChestUIHandler = parts.chest;
  parts.lose->openChestUIHandler = parts.chest;
  return parts;
}

// Separate from Build, so the caller can pick another parent; the handler comes back wired and
// hidden.
LoseRunnerUIHandler* EndScreens::BuildLoseRunner(engine::Transform& frame) { return LoseRunner(frame); }
