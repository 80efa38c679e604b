/*
 * Shows the level number, the coin total and a short-lived notice on a canvas. Build lays out the
 * texts, adds the component and hands it their pointers. After that, GameManager's events drive
 * it: a money change leads to Refresh, and a notice to ShowNotice, whose routine hides the line
 * again. The subscriptions last from OnEnable to OnDisable.
 */
#include "game/scenes/BoardInfoHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/scenes/UiKit.h"

using namespace engine;
using namespace engine::ui;

void BoardInfoHud::OnEnable() {
  subs_ += GameManager::OnMoneyChange.Subscribe([this](double) { Refresh(); });
  subs_ += GameManager::OnNotice.Subscribe([this](const std::string& text) { ShowNotice(text); });
  Refresh();
}

void BoardInfoHud::ShowNotice(const std::string& text) {
  if (!noticeText) return;
  noticeText->SetText(text);
  noticeText->gameObject().SetActive(true);
  // Ends the countdown of an earlier notice. Without this, a notice arriving 3 seconds after
  // another would be hidden after half a second instead of the full 3.5.
  StopRoutine(hide_);
  hide_ = StartRoutine(HideNotice());
}

engine::Routine BoardInfoHud::HideNotice() {
  co_await engine::Wait::RealtimeSeconds(noticeSeconds);
  if (noticeText) noticeText->gameObject().SetActive(false);
}

void BoardInfoHud::OnDisable() { subs_.Clear(); }

// The level number has no event of its own here, so it is reread together with the money. Labels
// that are not set yet are passed over.
void BoardInfoHud::Refresh() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  if (levelText) levelText->SetText("LEVEL " + std::to_string(gm->GameIndex()));
  if (coinText) coinText->SetText(GameUtility::SimpleMoneyText(gm->PlayerMoney()));
}

BoardInfoHud* BoardInfoHud::Build(GameObject& canvas) {
  Transform& root = canvas.transform();
  // Level pill, top centre.
  Image* level = UiKit::Img(root, "LevelPill", SpriteShape::RoundedRect, {0.0f, 1.0f}, {400, 100}, {230, -100},
                            Color(0.08f, 0.12f, 0.28f, 0.55f));
  level->raycastTarget = false;
  Text* levelText = UiKit::Label(level->transform(), "LevelText", "LEVEL 1", 64, {0.5f, 0.5f}, {380, 100}, {},
                                 Color::White(), Color::Hex(0x1B2A5A), 6);
  // Coins, top right.
  Image* coins = UiKit::Img(root, "CoinPill", SpriteShape::RoundedRect, {1.0f, 1.0f}, {320, 100}, {-190, -100},
                            Color(0.08f, 0.12f, 0.28f, 0.55f));
  coins->raycastTarget = false;
  UiKit::Img(coins->transform(), "CoinIcon", SpriteShape::Coin, {0.0f, 0.5f}, {96, 96}, {10, 0})->raycastTarget =
      false;
  Text* coinText = UiKit::Label(coins->transform(), "CoinText", "0", 58, {0.5f, 0.5f}, {200, 90}, {30, 0},
                                Color::Hex(0xFFD34D), Color::Hex(0x5A3200), 6);
  Text* notice = UiKit::Label(root, "NoticeText", "", 44, {0.5f, 1.0f}, {1000, 70}, {0, -240}, Color::White(),
                               Color::Hex(0x3A0A0A), 6);
  notice->gameObject().SetActive(false);
  auto* hud = canvas.AddComponent<BoardInfoHud>();
  hud->levelText = levelText;
  hud->noticeText = notice;
  hud->coinText = coinText;
  // The labels are assigned after AddComponent, so a Refresh made by OnEnable before that point
  // finds null pointers and writes nothing. This call fills the texts.
  hud->Refresh();
  return hud;
}
