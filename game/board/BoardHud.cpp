/*
 * Builds the bottom button row of the board screen in code: two buy buttons with the fight button
 * between them, all under one root node. Each buy button is a UI button whose game object also
 * carries a BuyUnitBtn component; the builder makes the child widgets, stores them in that
 * component's fields and routes clicks to Sell. A helper on the canvas hides the whole root when
 * the game-started event comes.
 */
#include "game/board/BoardHud.h"

#include "game/board/BuyArcherBtn.h"
#include "game/board/BuyWarriorBtn.h"
#include "game/board/FightButton.h"
#include "game/combat/HudWidgets.h"
#include "game/core/EvenManager.h"

namespace {

using engine::Color;
using engine::Vec2;

// Switches its target off when a fight starts. It does not switch it back on; whoever wants the
// row again has to use the root returned by Build.
class HideOnFight : public engine::Component {
 public:
  engine::GameObject* target = nullptr;
  void Awake() override {
    sub_ = EvenManager::OnGameStarted.Subscribe([this] {
      if (target) target->SetActive(false);
    });
  }
  // The handler captures `this`, so the subscription must not outlive the component.
  void OnDestroy() override { sub_.Reset(); }

 private:
  engine::Subscription sub_;
};

// With buttons 190 high, the row's lower edge lies at 154 - 95 = 59 units above the canvas edge.
constexpr float kRowY = 154;  // the button row's centre above the bottom edge, canvas units

// `Buy` must derive from BuyUnitBtn, since its widget fields are filled here. The price and the
// advertisement label share one spot, so only one of them should be visible at a time.
template <class Buy>
Buy* BuyButton(engine::Transform& parent, const char* name, const char* caption, Color face, Vec2 pos) {
  // Held a fixed height above the bottom edge, so a short (landscape) canvas keeps them whole.
  engine::ui::Button* b = HudWidgets::Btn(parent, name, "", face, {0.5f, 0.0f}, {330, 190}, pos + Vec2{0, kRowY});
  engine::Transform& t = b->transform();
  auto* buy = b->gameObject().AddComponent<Buy>();
  HudWidgets::Label(t, "Title", caption, 54, {0.5f, 0.72f}, {320, 70});
  buy->priceGroup = &HudWidgets::Node(t, "PriceGroup", {0.5f, 0.3f}, {300, 70})->gameObject();
  buy->priceTxt = HudWidgets::Label(buy->priceGroup->transform(), "Price", "", 56, {0.5f, 0.5f}, {300, 70}, {},
                                    Color::Hex(0xFFE23A));
  buy->freeAdsGroup = &HudWidgets::Node(t, "FreeAds", {0.5f, 0.3f}, {300, 70})->gameObject();
  HudWidgets::Label(buy->freeAdsGroup->transform(), "AdsText", "FREE (AD)", 48, {0.5f, 0.5f}, {300, 70});
  buy->offBtn = &HudWidgets::Picture(t, "Off", engine::ui::SpriteShape::RoundedRect, {0.5f, 0.5f}, {330, 190}, {},
                                     Color{0.2f, 0.2f, 0.2f, 0.55f})
                     ->gameObject();
  buy->numFreeHolder = &HudWidgets::Picture(t, "FreeBadge", engine::ui::SpriteShape::Circle, {0.95f, 0.95f}, {76, 76},
                                            {}, Color::Hex(0xF0473A))
                            ->gameObject();
  buy->numFreeTxt = HudWidgets::Label(buy->numFreeHolder->transform(), "FreeNum", "", 44, {0.5f, 0.5f}, {76, 70});
  // All three start hidden; the component's first UpdateBtn and RefreshFreeBadge decide what is
  // shown.
  buy->freeAdsGroup->SetActive(false);
  buy->offBtn->SetActive(false);
  buy->numFreeHolder->SetActive(false);
  b->onClick.AddForever([buy] { buy->Sell(); });
  return buy;
}

}  // namespace

BoardHudParts BoardHud::Build(engine::GameObject& canvas) {
  BoardHudParts parts;
  engine::ui::RectTransform* root = HudWidgets::Node(canvas.transform(), "BoardHud", {0.5f, 0.5f}, {1080, 1920});
  root->Stretch();
  parts.root = &root->gameObject();
  // Centres at -350 and 350 with width 330 leave a gap of 35 units on either side of the 300 wide
  // fight button.
  parts.warrior = BuyButton<BuyWarriorBtn>(root->transform(), "BuyWarriorBtn", "WARRIOR", Color::Hex(0x2E86FF), {-350, 0});
  parts.archer = BuyButton<BuyArcherBtn>(root->transform(), "BuyArcherBtn", "ARCHER", Color::Hex(0x19C6C0), {350, 0});
  engine::ui::Button* fight =
      HudWidgets::Btn(root->transform(), "FightBtn", "FIGHT", Color::Hex(0xF0473A), {0.5f, 0.0f}, {300, 190}, {0, kRowY});
  fight->onClick.AddForever([] { FightButton::StartBtn(); });
  parts.fight = &fight->gameObject();
  // Sits on the canvas and not on the root, so the listener is not on the object it switches off.
  canvas.AddComponent<HideOnFight>()->target = parts.root;
  return parts;
}
