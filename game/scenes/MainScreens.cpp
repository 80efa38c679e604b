/*
 * Builds the main scene's interface as one tree under the canvas and wires it to the router. Build
 * makes the frame and the router first, then the screens from back to front, since later siblings
 * lie above earlier ones. Small helpers produce the repeated pieces: hidden screens, shadowed
 * buttons, buy and skill buttons. Taps reach the game through closures that call the router, the
 * screen or a component on the button, and the router is given pointers to the finished screens.
 * The transition masks and the black cover sit directly on the canvas, outside the frame.
 */
#include "game/scenes/MainScreens.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BuyArcherBtn.h"
#include "game/board/BuyWarriorBtn.h"
#include "game/scenes/ElectricBallSkill.h"
#include "game/scenes/MeteoriteSkill.h"
#include "game/combat/SkillManager.h"
#include "game/combat/SkillTemplates.h"
#include "game/core/GameManager.h"
#include "game/scenes/RewardScreens.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/SceneArt.h"
#include "game/screens/ConfettiWinGamePlay.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/EndScreens.h"
#include "game/screens/LoseRunnerUIHandler.h"
#include "game/screens/OpenChestUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/InGameUIHandler.h"
#include "game/screens/PlayPauseUIHandler.h"
#include "game/screens/RunnerUIHandler.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/TimeController.h"
#include "game/screens/UIAction.h"
#include "game/screens/UIAnimation.h"
#include "game/screens/InverseMaskManager.h"
#include "game/screens/ScreenTransitionManager.h"

using namespace engine;
using namespace engine::ui;

namespace {

const Color kInk = Color::Hex(0x2A1A0E);
const Color kPanel = Color::Hex(0x24306B);
const Color kGold = Color::Hex(0xFFD34D);
// The top bar's counters are solid: a cage's counter passing under one must not show through its number.
const Color kHudPill = Color::Hex(0x4B5A78);

RectTransform* Full(Transform& parent, const std::string& name) {
  // Stretch replaces the centre anchor and zero size given here, so the node follows its parent's
  // size.
  RectTransform* rt = UiKit::Node(parent, name, {0.5f, 0.5f}, {0, 0});
  rt->Stretch();
  return rt;
}

// A screen's root: stretched over the frame, with its canvas group; hidden until opened.
template <class S>
S* Screen(Transform& parent, const std::string& name, float in, float out) {
  // S has to offer canvasGroup, fadeInDur and fadeOutDur. They are set after the component is
  // added, so code that runs on waking must not count on them. The object is switched off last; a
  // builder that wants its screen visible from the start, as BuildRunnerHud does, has to switch it
  // on again.
  RectTransform* rt = Full(parent, name);
  auto* group = rt->gameObject().AddComponent<CanvasGroup>();
  auto* s = rt->gameObject().AddComponent<S>();
  s->canvasGroup = group;
  s->fadeInDur = in;
  s->fadeOutDur = out;
  rt->gameObject().SetActive(false);
  return s;
}

// A button in a holder with its drop shadow, so hiding or pulsing the holder takes the shadow along.
// The pressable face carries the button's name.
struct Btn {
  // root is what to hide, move or pulse; button is where clicks, icons and captions belong. face()
  // dereferences button, so it needs a Btn that MakeBtn has filled.
  GameObject* root = nullptr;
  Button* button = nullptr;
  Transform& face() const { return button->transform(); }
};

Btn MakeBtn(Transform& parent, const std::string& name, const std::string& caption, Color face, Vec2 anchor,
            Vec2 size, Vec2 pos) {
  // The holder takes the anchor and offset, and the button lies in its centre at the same size.
  // For "FightBtn" the holder is named "FightBtnHolder", so a search for the plain name finds the
  // part that can be pressed.
  RectTransform* holder = UiKit::Node(parent, name + "Holder", anchor, size, pos);
  Button* b = UiKit::Btn(holder->transform(), name, caption, face, kInk, {0.5f, 0.5f}, size);
  return {&holder->gameObject(), b};
}

// A round icon button with a shape drawn on it.
Btn IconBtn(Transform& parent, const std::string& name, SpriteShape icon, Color face, Vec2 anchor, Vec2 size,
            Vec2 pos) {
  Btn b = MakeBtn(parent, name, "", face, anchor, size, pos);
  // The icon takes 62 percent of the button, 93 units on one of 150, and sits a little above the
  // middle.
  UiKit::Img(b.face(), name + "Icon", icon, {0.5f, 0.55f}, size * 0.62f, {}, Color::White());
  return b;
}

void SlideOnPlay(GameObject& go, FourDir dir, float distance, bool fade = false) {
  // Goes on the holder where there is one, so the shadow slides too. The distance has to carry the
  // piece off the screen: an entry centred 100 from the left edge and 150 wide ends at 175, and
  // 400 to the left puts that end at -225.
  auto* a = go.AddComponent<UIAction>();
  a->fourDir = dir;
  a->dis = distance;
  a->fade = fade;
}

// An attention mark: a red dot with "!".
GameObject* Ping(Transform& parent, const std::string& name) {
  Image* dot = UiKit::Img(parent, name, SpriteShape::Circle, {0.92f, 0.92f}, {54, 54}, {}, Color::Hex(0xF0473A));
  UiKit::Label(dot->transform(), name + "Mark", "!", 40, {0.5f, 0.5f}, {54, 54}, {0, 2});
  // Starts hidden; the returned object is for the owning screen to switch on.
  dot->gameObject().SetActive(false);
  return &dot->gameObject();
}

template <class Buy>
GameObject* BuyButton(Transform& parent, const char* name, const char* caption, Color face, SpriteShape icon, Vec2 pos) {
  Btn holder = MakeBtn(parent, name, "", face, {0.5f, 0.0f}, {300, 210}, pos);
  Button* b = holder.button;
  Transform& t = b->transform();
  // Buy must offer the fields filled below and Sell(). The price and the free-ad group share one
  // place on the button, so one has to be hidden while the other shows; the button starts with the
  // price group on and the ad group, the shade and the free badge off.
  auto* buy = b->gameObject().AddComponent<Buy>();
  UiKit::Img(t, "Icon", icon, {0.5f, 0.68f}, {84, 84}, {}, Color::White());
  UiKit::Label(t, "Title", caption, 40, {0.5f, 0.42f}, {290, 50});
  buy->priceGroup = &UiKit::Node(t, "PriceGroup", {0.5f, 0.17f}, {280, 60})->gameObject();
  UiKit::Img(buy->priceGroup->transform(), "Coin", SpriteShape::Coin, {0.18f, 0.5f}, {52, 52});
  buy->priceTxt = UiKit::Label(buy->priceGroup->transform(), "Price", "", 48, {0.58f, 0.5f}, {200, 60}, {}, kGold,
                               kInk, 5);
  buy->freeAdsGroup = &UiKit::Node(t, "FreeAds", {0.5f, 0.17f}, {280, 60})->gameObject();
  UiKit::Label(buy->freeAdsGroup->transform(), "AdsText", "FREE  AD", 42, {0.5f, 0.5f}, {280, 60}, {},
               Color::Hex(0x9BFF6A), kInk, 5);
  // Covers the full 300 by 210 face and is created after the icon and captions, so it dims them;
  // the free badge comes later still and stays bright over it.
  buy->offBtn = &UiKit::Img(t, "Off", SpriteShape::RoundedRect, {0.5f, 0.5f}, {300, 210}, {}, Color{0.1f, 0.1f, 0.12f, 0.55f})
                     ->gameObject();
  buy->numFreeHolder = &UiKit::Img(t, "FreeBadge", SpriteShape::Circle, {0.95f, 0.95f}, {72, 72}, {}, Color::Hex(0xF0473A))
                            ->gameObject();
  buy->numFreeTxt = UiKit::Label(buy->numFreeHolder->transform(), "FreeNum", "", 42, {0.5f, 0.5f}, {72, 66});
  buy->freeAdsGroup->SetActive(false);
  buy->offBtn->SetActive(false);
  buy->numFreeHolder->SetActive(false);
  // buy lives on the same object as the button that owns this closure, so the raw pointer lasts as
  // long as the button does.
  b->onClick.AddForever([buy] { buy->Sell(); });
  return holder.root;
}

template <class Skill>
Skill* SkillBtn(Transform& parent, const char* name, const char* caption, Color face, SpriteShape icon, Vec2 pos) {
  Button* b = MakeBtn(parent, name, "", face, {0.5f, 0.0f}, {220, 220}, pos).button;
  Transform& t = b->transform();
  // Skill must offer fillImg, coolDownTxt, amountTxt, adsImg and OnClick(). The dark disc is a
  // radial fill that starts at 0, so the icon begins uncovered, and the cooldown text is created
  // after the disc to stay readable on top of it.
  auto* skill = b->gameObject().AddComponent<Skill>();
  UiKit::Img(t, "Icon", icon, {0.5f, 0.58f}, {120, 120}, {}, Color::White());
  UiKit::Label(t, "Caption", caption, 40, {0.5f, 0.2f}, {210, 50});
  skill->fillImg = UiKit::Img(t, "Fill", SpriteShape::Circle, {0.5f, 0.5f}, {200, 200}, {}, Color{0, 0, 0, 0.55f});
  skill->fillImg->type = ImageType::Filled;
  skill->fillImg->fillMethod = FillMethod::Radial360;
  skill->fillImg->fillOrigin = 2;
  skill->fillImg->SetFillAmount(0);
  skill->coolDownTxt = UiKit::Label(t, "CoolDown", "", 100, {0.5f, 0.55f}, {200, 130});
  Image* badge = UiKit::Img(t, "AmountBadge", SpriteShape::Circle, {0.88f, 0.88f}, {76, 76}, {}, Color::Hex(0xF0473A));
  skill->amountTxt = UiKit::Label(badge->transform(), "Amount", "", 44, {0.5f, 0.5f}, {76, 70});
  skill->adsImg = &UiKit::Img(t, "Ads", SpriteShape::RoundedRect, {0.5f, 0.02f}, {110, 52}, {}, Color::Hex(0x2ECC71))
                       ->gameObject();
  UiKit::Label(skill->adsImg->transform(), "AdsText", "AD", 38, {0.5f, 0.5f}, {110, 52});
  skill->adsImg->SetActive(false);
  b->onClick.AddForever([skill] { skill->OnClick(); });
  // The component is returned, not the holder; a caller that wants to hide the button with its
  // shadow takes the parent of its transform, as BuildBattleHud does.
  return skill;
}

// Fills the screen's own fields and also router.giftBox. The closures keep a raw pointer to the
// screen and a reference to the router, which holds because buttons, screen and router all hang
// under the same canvas.
GameStartUIHandler* BuildStart(Transform& frame, GamePlayUIController& router) {
  auto* s = Screen<GameStartUIHandler>(frame, "GameStartUI", 0.3f, 0.35f);
  // Set here and on the battle HUD; the runner and pause screens keep the default.
  s->backPauses = true;
  Transform& t = s->transform();
  // Level banner and the arena strip.
  Image* banner = UiKit::Img(t, "LevelBanner", SpriteShape::Panel, {0.5f, 1.0f}, {520, 120}, {0, -250}, kPanel);
  // The level's banner and the map strip pass the counters on their way up: they fade as they go.
  SlideOnPlay(banner->gameObject(), FourDir::Up, 700, true);
  s->levelIndex = UiKit::Label(banner->transform(), "LevelText", "Level 1", 70, {0.5f, 0.5f}, {500, 110}, {0, 4});
  Image* strip = UiKit::Img(t, "ArenaStrip", SpriteShape::RoundedRect, {0.5f, 1.0f}, {620, 120}, {0, -390},
                            Color(0.05f, 0.08f, 0.2f, 0.55f));
  SlideOnPlay(strip->gameObject(), FourDir::Up, 700, true);
  s->currentMapImg = UiKit::Img(strip->transform(), "CurrentMap", SpriteShape::Circle, {0.13f, 0.5f}, {96, 96});
  UiKit::Img(s->currentMapImg->transform(), "CurrentMapRing", SpriteShape::Ring, {0.5f, 0.5f}, {104, 104});
  UiKit::Img(s->currentMapImg->transform(), "CurrentMapStar", SpriteShape::Star, {0.5f, 0.5f}, {56, 56});
  s->currentMapTxt = UiKit::Label(strip->transform(), "CurrentMapName", "", 34, {0.34f, 0.5f}, {160, 50});
  UiKit::Img(strip->transform(), "MapArrow", SpriteShape::Arrow, {0.545f, 0.5f}, {56, 56}, {}, Color::White());
  s->nextMapImg = UiKit::Img(strip->transform(), "NextMap", SpriteShape::Circle, {0.68f, 0.5f}, {78, 78});
  UiKit::Img(s->nextMapImg->transform(), "NextMapRing", SpriteShape::Ring, {0.5f, 0.5f}, {84, 84},
             {}, Color(1, 1, 1, 0.7f));
  UiKit::Img(s->nextMapImg->transform(), "NextMapLock", SpriteShape::Lock, {0.5f, 0.5f}, {44, 44});
  s->nextMapTxt = UiKit::Label(strip->transform(), "NextMapName", "", 30, {0.86f, 0.5f}, {140, 50},
                               {}, Color(1, 1, 1, 0.8f));

  // Reward activities down the left side.
  auto entry = [&](const char* name, const char* caption, SpriteShape icon, Color face, float y) {
    // y counts down from the top edge. The calls use -560, -760, -960 and -1160, so buttons 150
    // high stand 200 apart, with 50 between them where the caption hangs.
    Btn b = IconBtn(t, name, icon, face, {0.0f, 1.0f}, {150, 150}, {100, y});
    UiKit::Label(b.face(), std::string(name) + "Caption", caption, 32, {0.5f, 0.0f}, {200, 44}, {0, -6});
    SlideOnPlay(*b.root, FourDir::Left, 400);
    return b;
  };
  Btn daily = entry("DailyRewardBtn", "DAILY", SpriteShape::Star, Color::Hex(0xFF9F1C), -560);
  daily.button->onClick.AddForever([&router] { router.DailyRewardUiOpen(); });
  s->dailyRewardBtn = daily.root;
  Btn spin = entry("SpinBtn", "SPIN", SpriteShape::Wheel, Color::Hex(0xB455F5), -760);
  spin.button->onClick.AddForever([&router] { router.SpinUIOpen(); });
  s->spinBtn = spin.root;
  // On a band across the foot of the wheel, inside the button: on its edge it read as the daily's countdown.
  if (Transform* wheel = spin.face().Find("SpinBtnIcon"))
    wheel->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 12});
  Image* idleBand = UiKit::Img(spin.face(), "IdleTimeBand", SpriteShape::RoundedRect, {0.5f, 0.0f}, {138, 36}, {0, 44},
                               Color(0.1f, 0.04f, 0.22f, 0.8f));
  // The band is decoration, left out of hit testing so that a tap on it goes to the button
  // beneath.
  idleBand->raycastTarget = false;
  s->idleTimeTxt = UiKit::Label(idleBand->transform(), "IdleTime", "FREE", 28, {0.5f, 0.5f}, {138, 38}, {0, 1}, kGold);
  Btn week = entry("RewardWeekBtn", "WEEKLY", SpriteShape::Calendar, Color::Hex(0x2ECC71), -960);
  week.button->onClick.AddForever([s] { s->RewardWeekUiOpen(); });
  s->rewardWeek = week.root;
  s->rewardWeekPing = Ping(week.face(), "RewardWeekPing");
  Btn dict = entry("DictionaryBtn", "HEROES", SpriteShape::Shield, Color::Hex(0x2E86FF), -1160);
  dict.button->onClick.AddForever([s] { s->DictionaryUiOpen(); });
  s->dictionaryBtn = dict.root->GetComponent<RectTransform>();
  s->dictionaryPing = Ping(dict.face(), "DictionaryPing");

  // Coins for an advertisement and the gift box, right side.
  Btn money = IconBtn(t, "RewardAdsBtn", SpriteShape::Coin, Color::Hex(0x2ECC71), {1.0f, 1.0f}, {150, 150},
                      {-100, -560});
  Image* ad = UiKit::Img(money.face(), "AdBadge", SpriteShape::RoundedRect, {0.5f, 0.0f}, {96, 44}, {0, 4},
                         Color::Hex(0xF0473A));
  UiKit::Label(ad->transform(), "AdText", "AD", 32, {0.5f, 0.5f}, {96, 44});
  money.button->onClick.AddForever([s] {
    GameManager* gm = GameManager::Instance(s->world());
    if (!gm) return;
    // The advertisement may end after this screen has been destroyed, so the callback holds a weak
    // reference: if the screen is gone, Get() gives null and AddMoneyBtn is not called.
    Ref<GameStartUIHandler> screen(s);
    gm->ShowRewardAds(
        [screen] {
          if (GameStartUIHandler* h = screen.Get()) h->AddMoneyBtn();
        },
        nullptr, "RewardAdsBtn");
  });
  s->rewardAds = money.root;
  SlideOnPlay(*money.root, FourDir::Right, 400);
  Btn gift = IconBtn(t, "GiftBoxBtn", SpriteShape::Gift, Color::Hex(0xFF5FA2), {1.0f, 1.0f}, {150, 150},
                     {-100, -740});
  s->bonusPackTxt = UiKit::Label(gift.face(), "BonusPackTxt", "", 30, {0.5f, 0.0f}, {200, 44}, {0, -6}, kGold);
  gift.button->onClick.AddForever([s, &router] {
    // The reward is set before the panel opens, so the panel finds it already decided.
    s->SetGiftBoxReward();
    router.BonusPackUiOpen();
  });
  router.giftBox = gift.root;
  SlideOnPlay(*gift.root, FourDir::Right, 400);
  // Built hidden with its slide already attached; the router holds the object, so the offer can be
  // shown without a search.
  router.giftBox->SetActive(false);

  // The board's buttons, above the bottom banner's strip.
  const float bannerSpace = 150;
  // The three board buttons stand at -345, 0 and 345, all 300 up. Centred there, the 300 wide
  // warrior button ends at -195 and the 330 wide fight button begins at -165, which leaves 30
  // between neighbours.
  s->buyMeleeBtn = BuyButton<BuyWarriorBtn>(t, "BuyWarriorBtn", "WARRIOR", Color::Hex(0x2E86FF), SpriteShape::Sword,
                                            {-345, 150 + bannerSpace});
  s->buyRangeBtn = BuyButton<BuyArcherBtn>(t, "BuyArcherBtn", "ARCHER", Color::Hex(0x19C6C0), SpriteShape::Arrow,
                                           {345, 150 + bannerSpace});
  Btn fight = MakeBtn(t, "FightBtn", "FIGHT!", Color::Hex(0xF0473A), {0.5f, 0.0f}, {330, 210}, {0, 150 + bannerSpace});
  fight.button->onClick.AddForever([s] { s->StartBtn(); });
  s->fightBtn = fight.root;

  // The tutorial's pointing hand.
  s->handImg = &UiKit::Img(t, "TutorialHand", SpriteShape::Hand, {0.5f, 0.5f}, {150, 150})->gameObject();
  s->handImg->SetActive(false);

  // Boss warning.
  RectTransform* warn = Full(t, "WarningBoss");
  s->warningGroup = warn->gameObject().AddComponent<CanvasGroup>();
  // With raycasts off, taps pass through the warning to the board's buttons. Its 4000 square shade
  // reaches well past the frame, so the red covers the margins too.
  s->warningGroup->SetBlocksRaycasts(false);
  UiKit::Img(warn->transform(), "WarningShade", SpriteShape::None, {0.5f, 0.5f}, {4000, 4000}, {},
             Color(0.45f, 0, 0, 0.35f));
  Image* holder = UiKit::Img(warn->transform(), "WarningBossHolder", SpriteShape::Panel, {0.5f, 0.58f}, {860, 300}, {},
                             Color::Hex(0xC0202A));
  UiKit::Label(holder->transform(), "WarningTitle", "WARNING!", 100, {0.5f, 0.64f}, {820, 130}, {}, kGold, kInk, 8);
  UiKit::Label(holder->transform(), "WarningText", "A BOSS IS COMING", 58, {0.5f, 0.28f}, {820, 80});
  s->warningBossHolder = holder->GetComponent<RectTransform>();
  warn->gameObject().SetActive(false);
  return s;
}

InGameUIHandler* BuildBattleHud(Transform& frame, World& world, GamePlayUIController& router) {
  auto* s = Screen<InGameUIHandler>(frame, "InGameUI", 0.25f, 0.3f);
  s->backPauses = true;
  Transform& t = s->transform();
  // Above the bottom banner's strip, like the board's buttons.
  const float bannerSpace = 150;
  auto* meteor = SkillBtn<MeteoriteSkill>(t, "MeteoriteSkill", "METEOR", Color::Hex(0xFF7A1A), SpriteShape::Meteor,
                                          {-170, 150 + bannerSpace});
  auto* heal = SkillBtn<ElectricBallSkill>(t, "ElectricBallSkill", "HEAL", Color::Hex(0x19C6C0), SpriteShape::ElectricBall,
                                           {170, 150 + bannerSpace});
  // The holders, so a hidden skill takes its shadow along.
  s->skills = {&meteor->transform().Parent()->gameObject(), &heal->transform().Parent()->gameObject()};
  Btn pause = MakeBtn(t, "PauseBtn", "II", Color::Hex(0x5B6CFF), {0.0f, 1.0f}, {130, 130}, {95, -110});
  pause.button->onClick.AddForever([&router] { router.PlayPauseUiOpen(); });
  Btn speedBtn = MakeBtn(t, "SpeedBtn", "", Color::Hex(0xFF9F1C), {1.0f, 1.0f}, {170, 110}, {-110, -240});
  Button* speed = speedBtn.button;
  // The controller goes on the router's object, not on the speed button, so hiding the battle HUD
  // does not switch it off along with the button.
  auto* tc = router.gameObject().AddComponent<TimeController>();
  tc->speedScaleTxt = UiKit::Label(speed->transform(), "SpeedText", "X1.1", 54, {0.5f, 0.5f}, {160, 100}, {0, 4});
  speed->onClick.AddForever([tc] { tc->OnClickBtn(); });

  GameObject* manager = world.CreateObject("SkillManager");
  auto* skills = manager->AddComponent<SkillManager>();
  // Meteor first, then the electric ball: the same order as the holders in s->skills above. Change
  // the two lists together.
  skills->projectiles = {SkillTemplates::Meteor(), SkillTemplates::ElectricBall()};
  // The spawn point lies 34 above the target and 26 behind it in z (-22 against 4), so a straight
  // line between them comes down onto the board at a slant.
  skills->spawnPosition = {0, 34, -22};
  GameObject* aim = world.CreateObject("SkillTarget", &manager->transform());
  aim->transform().SetPosition({0, 0, 4});
  skills->target = &aim->transform();
  return s;
}

RunnerUIHandler* BuildRunnerHud(Transform& frame) {
  auto* s = Screen<RunnerUIHandler>(frame, "RunnerUI", 0.2f, 0.3f);
  Transform& t = s->transform();
  // Top row, between the settings gear and the money counter.
  Image* balls = UiKit::Img(t, "BallPill", SpriteShape::RoundedRect, {0.0f, 1.0f}, {260, 100}, {320, -110},
                            kHudPill);
  UiKit::Img(balls->transform(), "BallIcon", SpriteShape::Circle, {0.2f, 0.5f}, {70, 70}, {}, Color::Hex(0xFF5FA2));
  s->numZuboTxt = UiKit::Label(balls->transform(), "NumZubo", "0", 60, {0.62f, 0.5f}, {150, 90});
  RectTransform* swipe = UiKit::Node(t, "Swipe", {0.5f, 0.3f}, {600, 200});
  s->swipe = &swipe->gameObject();
  UiKit::Img(swipe->transform(), "SwipeTrack", SpriteShape::RoundedRect, {0.5f, 0.5f}, {560, 24}, {},
             Color(1, 1, 1, 0.45f));
  // The track is 560 wide and centred, so its left end is at -280; the hand starts at -232, 48
  // inside that end.
  s->hand = UiKit::Img(swipe->transform(), "SwipeHand", SpriteShape::Hand, {0.5f, 0.5f}, {150, 150}, {-232, -40})
                ->GetComponent<RectTransform>();
  // The level, until the run begins; the start screen shows the same banner at the goal.
  Image* banner = UiKit::Img(t, "RunLevelBanner", SpriteShape::Panel, {0.5f, 1.0f}, {520, 120}, {0, -250}, kPanel);
  // Read once while building, so the text does not follow a later change of the index; without a
  // manager it falls back to 1.
  const int level = GameManager::Instance(s->world()) ? GameManager::Instance(s->world())->GameIndex() : 1;
  UiKit::Label(banner->transform(), "RunLevelText", "Level " + std::to_string(level), 70, {0.5f, 0.5f}, {500, 110},
               {0, 4});
  SlideOnPlay(banner->gameObject(), FourDir::Up, 700, true);
  s->tapToPlay = UiKit::Label(t, "TapToPlay", "TAP TO PLAY", 80, {0.5f, 0.6f}, {800, 110}, {}, Color::White(), kInk, 7)
                     ->GetComponent<RectTransform>();
  // Undoes the hidden state that Screen leaves behind and sets full alpha directly, so the run's
  // screen is there from the first frame without a fade.
  s->gameObject().SetActive(true);
  s->canvasGroup->SetAlpha(1);
  return s;
}

PlayPauseUIHandler* BuildPause(Transform& frame, GamePlayUIController& router) {
  auto* s = Screen<PlayPauseUIHandler>(frame, "PlayPauseUI", 0.2f, 0.2f);
  Transform& t = s->transform();
  Image* shade = UiKit::Img(t, "PauseShade", SpriteShape::None, {0.5f, 0.5f}, {4000, 4000}, {}, Color(0.02f, 0.03f, 0.1f, 0.7f));
  // The shade takes the taps around the menu, so the screens beneath it cannot be pressed while
  // the game is paused.
  shade->raycastTarget = true;
  Text* title = UiKit::Label(t, "PauseTitle", "PAUSED", 130, {0.5f, 0.5f}, {900, 170}, {0, 420}, kGold, kInk, 9);
  // Title and menu panel each get an animation, with out positions on opposite sides: 900 up for
  // the title, 1400 down for the panel.
  auto* titleAnim = title->gameObject().AddComponent<UIAnimation>();
  titleAnim->inPos = {0, 0, 0};
  titleAnim->outPos = {0, 900, 0};
  s->pauseTxt = titleAnim;
  Image* bar = UiKit::Img(t, "MenuBar", SpriteShape::Panel, {0.5f, 0.5f}, {720, 500}, {0, -20}, kPanel);
  auto* barAnim = bar->gameObject().AddComponent<UIAnimation>();
  barAnim->inPos = {0, 0, 0};
  barAnim->outPos = {0, -1400, 0};
  s->menuBar = barAnim;
  Transform& b = bar->transform();
  Button* resume = MakeBtn(b, "ResumeBtn", "RESUME", Color::Hex(0x2ECC71), {0.5f, 0.5f}, {520, 150}, {0, 100}).button;
  resume->onClick.AddForever([&router] { router.PlayPauseUiClose(); });
  // The same button resumes the game and serves as the screen's backButton.
  s->backButton = resume;
  Button* restart = MakeBtn(b, "RestartBtn", "RESTART", Color::Hex(0xFF9F1C), {0.5f, 0.5f}, {520, 150}, {0, -100}).button;
  Image* ad = UiKit::Img(restart->transform(), "AdBadge", SpriteShape::RoundedRect, {0.92f, 0.85f}, {96, 48}, {},
                         Color::Hex(0xF0473A));
  UiKit::Label(ad->transform(), "AdText", "AD", 34, {0.5f, 0.5f}, {96, 48});
  restart->onClick.AddForever([s] { s->RestartBtn(); });
  Btn setting = IconBtn(b, "SettingBtn", SpriteShape::Gear, Color::Hex(0x5B6CFF), {1.0f, 1.0f}, {130, 130}, {-20, -20});
  setting.button->onClick.AddForever([s] { s->SettingBtn(); });
  s->settingBtn = setting.root;
  return s;
}

}  // namespace

namespace MainScreens {

GamePlayUIController* Build(World& world, GameObject& canvas) {
  RectTransform* frameRt = Full(canvas.transform(), "ScreenFrame");
  frameRt->gameObject().AddComponent<ScreenFrame>();
  Transform& frame = frameRt->transform();

  // The router gets an object of its own beside the frame, so hiding a screen does not disable it.
  // It must exist before the builders below, whose closures refer to it.
  GameObject* routerGo = world.CreateObject("GamePlayUIController", &canvas.transform());
  auto* router = routerGo->AddComponent<GamePlayUIController>();

  // The end of a level, under the money counter so the claimed coins are seen landing.
  const EndScreenParts end = EndScreens::Build(frame);
  router->endGameUIHandler = end.endGame;
  router->openChestUIHandler = end.chest;

  // Money counter, top right: the coins land on its icon.
  Image* pill = UiKit::Img(frame, "MoneyPill", SpriteShape::RoundedRect, {1.0f, 1.0f}, {330, 100}, {-195, -110},
                           kHudPill);
  Image* coin = UiKit::Img(pill->transform(), "MoneyIcon", SpriteShape::Coin, {0.0f, 0.5f}, {100, 100}, {10, 0});
  router->target = coin->GetComponent<RectTransform>();
  router->moneyTxt = UiKit::Label(pill->transform(), "MoneyTxt", "0", 58, {0.58f, 0.5f}, {220, 90}, {}, kGold,
                                  Color::Hex(0x5A3200), 6);

  // The order matters twice. RewardScreens::Build dereferences gameStartUIHandler, so BuildStart
  // has to run before it, and the order of creation is also the stacking order, which puts the
  // pause menu above the HUDs and the lose screen above the pause menu.
  router->runnerUIHandler = BuildRunnerHud(frame);
  router->gameStartUIHandler = BuildStart(frame, *router);
  router->inGameUIHandler = BuildBattleHud(frame, world, *router);
  router->playPauseUIHandler = BuildPause(frame, *router);
  RewardScreens::Build(world, frame, *router, *router->gameStartUIHandler);
  router->loseRunnerUIHandler = EndScreens::BuildLoseRunner(frame);

  // Tutorial overlay. The dark panel takes every tap; only the tutorial's copies above it answer.
  Image* dark = UiKit::Img(frame, "TutorialBlackPanel", SpriteShape::None, {0.5f, 0.5f}, {4000, 4000}, {},
                           Color(0, 0, 0, 0.55f));
  dark->raycastTarget = true;
  // Hand and arrow are created after the panel and so lie above it; all three start hidden.
  router->blackPanel = &dark->gameObject();
  router->blackPanel->SetActive(false);
  router->hand = &UiKit::Img(frame, "TutorialMergeHand", SpriteShape::Hand, {0.5f, 0.5f}, {150, 150}, {-200, -300})
                      ->gameObject();
  router->hand->SetActive(false);
  router->vector = &UiKit::Img(frame, "TutorialArrow", SpriteShape::Arrow, {0.5f, 0.5f}, {160, 120}, {0, -200})
                        ->gameObject();
  router->vector->SetActive(false);

  // Flying coins above every screen.
  RectTransform* holder = Full(frame, "CoinHolder");
  router->coinHolder = holder;
  // The function builds a coin from an empty object: interface layer, rectangle, picture. With
  // raycastTarget off, a coin in flight does not swallow taps on the buttons beneath.
  router->coinTemplate = Template("FlyingCoin", [](GameObject& go) {
    go.SetLayer(kUiLayer);
    auto* rt = go.AddComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {90, 90});
    go.AddComponent<Image>(SpriteShape::Coin)->raycastTarget = false;
  });

  // Toast.
  RectTransform* logRt = UiKit::Node(frame, "LogToast", {0.5f, 0.62f}, {900, 110});
  router->logCanvasGroup = logRt->gameObject().AddComponent<CanvasGroup>();
  // The toast lies above the screens, so it must let taps through while it is showing.
  router->logCanvasGroup->SetBlocksRaycasts(false);
  UiKit::Img(logRt->transform(), "LogBack", SpriteShape::RoundedRect, {0.5f, 0.5f}, {900, 110}, {},
             Color(0.05f, 0.05f, 0.1f, 0.8f));
  router->logTxt = UiKit::Label(logRt->transform(), "LogTxt", "", 50, {0.5f, 0.5f}, {880, 100});
  logRt->gameObject().SetActive(false);

  // Victory confetti over the arena.
  GameObject* confetti = world.CreateObject("ConfettiWinGamePlay");
  confetti->SetActive(false);  // the emitters wake configured, and only on a win
  const std::pair<Color, Color> colours[] = {{Color::Hex(0xFF4D6D), Color::Hex(0xFFD34D)},
                                             {Color::Hex(0x4DD2FF), Color::Hex(0x7ED957)},
                                             {Color::Hex(0xB455F5), Color::Hex(0xFFFFFF)}};
  // Emitters only where something draws them.
  for (int side = 0; side < 2 && SceneArt::Rendered(world); ++side)
    for (const auto& [a, b] : colours) {
      // Two sides with three colour pairs give six emitters, all children of the inactive confetti
      // object. The sides mirror each other: x -11 with yaw 35 and x 11 with yaw -35, so both
      // shoot inwards.
      GameObject* e = world.CreateObject(side == 0 ? "ConfettiLeft" : "ConfettiRight", &confetti->transform());
      e->transform().SetPosition({side == 0 ? -11.0f : 11.0f, 2, -6});
      // Shot up and in over the board, then drifting down.
      e->transform().SetRotation(Quat::Euler(-55, side == 0 ? 35.0f : -35.0f, 0));
      auto* ps = e->AddComponent<ParticleSystem>();
      ps->main.loop = false;
      ps->main.playOnAwake = false;
      ps->main.duration = 3;
      ps->main.startLifetime = {2.2f, 3.2f};
      ps->main.startSpeed = {14, 24};
      ps->main.startSize = {0.35f, 0.7f};
      ps->main.startRotation = {0, 360};
      ps->main.angularVelocity = {-360, 360};
      ps->main.startColor = a;
      ps->main.startColor2 = b;
      ps->main.randomColorBetween = true;
      ps->main.gravityModifier = 0.45f;
      ps->main.drag = 0.9f;
      ps->main.simulationSpace = SimulationSpace::World;
      // There is no steady stream: the particles come from the burst list, and with looping and
      // playOnAwake off an emitter has to be started explicitly for each show.
      ps->emission.rateOverTime = 0;
      ps->emission.bursts = {{0, 45, 2, 0.35f}};
      ps->shape.angle = 20;
      ps->shape.radius = 0.5f;
    }
  // Added even when no emitters were made, so the router's list has an entry in a headless run
  // too.
  router->confettis.push_back(confetti->AddComponent<ConfettiWinGamePlay>());

  // Mask overlays for the studio's transitions (developer shortcuts); open and out of the way.
  auto mask = [&](const char* name) {
    RectTransform* rt = Full(canvas.transform(), name);
    // The group is transparent, not interactive and lets taps through, so the mask goes unnoticed
    // until its group is changed. The lambda returns the group and the circle's rectangle; the
    // matching manager is then added to the group's object and given both.
    auto* group = rt->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    Image* hole = UiKit::Img(rt->transform(), std::string(name) + "Mask", SpriteShape::Circle, {0.5f, 0.5f},
                             {1300, 1300}, {}, Color(0, 0, 0, 0.8f));
    return std::pair{group, hole->GetComponent<RectTransform>()};
  };
  auto [stGroup, stMask] = mask("ScreenTransition");
  auto* transition = stGroup->gameObject().AddComponent<ScreenTransitionManager>();
  transition->canvasGroup = stGroup;
  transition->currentMask = stMask;
  auto [imGroup, imMask] = mask("InverseMask");
  auto* inverse = imGroup->gameObject().AddComponent<InverseMaskManager>();
  inverse->canvasGroup = imGroup;
  inverse->currentMask = imMask;

  // The black cover over everything, across the whole window.
  Image* black = UiKit::Img(canvas.transform(), "BlackLoad", SpriteShape::None, {0.5f, 0.5f}, {0, 0}, {}, Color::Black());
  // Replaces the zero size given above. The cover is created after the frame and the masks, so it
  // lies over them, and its parent is the canvas, so it also hides the margins outside the frame.
  black->GetComponent<RectTransform>()->Stretch();
  router->blackLoad = black->gameObject().AddComponent<CanvasGroup>();
  return router;
}

}  // namespace MainScreens
