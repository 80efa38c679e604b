/*
 * Drives one popup built from the template. Start activates the panel whose type equals m_Type and
 * places the close button, and the button handlers close the popup, quit, reload or open the
 * store. Enabled controllers enter themselves in a list kept by their world, which AnyShown reads.
 */
#include "game/services/PopupController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfigs.h"
#include "game/feedback/SoundManager.h"

const char* PopupTypeName(PopupType t) {
  switch (t) {
    case PopupType::SIMPLE: return "SIMPLE";
    case PopupType::LACK_OF_RESOURCE: return "LACK_OF_RESOURCE";
    case PopupType::PROGRESS: return "PROGRESS";
    case PopupType::CONFIRM_PURCHASED: return "CONFIRM_PURCHASED";
    case PopupType::BONUS: return "BONUS";
    case PopupType::REWARD: return "REWARD";
    case PopupType::RATE: return "RATE";
    case PopupType::UPDATE: return "UPDATE";
    case PopupType::CONNECTION_REQUIRED: return "CONNECTION_REQUIRED";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

void PopupController::FitScreen() {
  auto* canvas = GetComponent<engine::ui::Canvas>();
  engine::Vec2 screen = engine::ui::Canvas::ScreenSize(world());
  // 1 fits the canvas by height, 0 by width. A 1920x1080 window has a ratio of 1.78 and gets 1; a
  // 1080x1920 phone is exactly 9/16, not above it, and gets 0. The height test avoids a division
  // by zero.
  if (canvas && screen.y > 0) canvas->matchWidthOrHeight = screen.x / screen.y > 9.0f / 16.0f ? 1.0f : 0.0f;
}

void PopupController::Start() {
  FitScreen();
  BrixPopup* shown = nullptr;
  for (BrixPopup* p : m_Pops) {
    bool on = p->type == m_Type;
    p->gameObject().SetActive(on);
    if (on) shown = p;
  }
  if (!m_ButtonClose) return;
  // With no panel for the type there is nothing to close, so the button is hidden.
  m_ButtonClose->gameObject().SetActive(shown && shown->isCloseable);
  // The close button sits on the shown card's top right corner.
  auto* card = shown ? shown->GetComponent<engine::ui::RectTransform>() : nullptr;
  // The button is set in by 30 units from the corner: a 900x1200 card at the origin puts it at
  // (420, 570).
  auto* button = m_ButtonClose->GetComponent<engine::ui::RectTransform>();
  if (card && button)
    button->anchoredPosition = card->anchoredPosition + engine::Vec2{card->sizeDelta.x / 2 - 30, card->sizeDelta.y / 2 - 30};
}

namespace {
// Held by the world, not in a static, so popups of one world do not count in another.
struct PopupsUp {
  std::vector<PopupController*> enabled;
};
}  // namespace

void PopupController::OnEnable() {
  PopupsUp* up = world().Find<PopupsUp>();
  if (!up) up = &world().Emplace<PopupsUp>();
  up->enabled.push_back(this);
}

void PopupController::OnDisable() {
  if (PopupsUp* up = world().Find<PopupsUp>()) std::erase(up->enabled, this);
}

// A closed popup can still be in the list while its destruction is pending, so those are skipped.
bool PopupController::AnyShown(engine::World& world) {
  if (PopupsUp* up = world.Find<PopupsUp>())
    for (PopupController* p : up->enabled)
      if (!p->IsDestroying() && !p->gameObject().IsDestroying() && p->Shown()) return true;
  return false;
}

BrixPopup* PopupController::Shown() const {
  for (BrixPopup* p : m_Pops)
    if (p->gameObject().ActiveSelf()) return p;
  return nullptr;
}

void PopupController::OnClose() {
  // Goes up to the root, so the whole canvas is removed and not just the object holding this
  // controller.
  world().Destroy(&transform().Root()->gameObject());
  SoundManager::Play(world(), GameConfigs::CLICK_KEY, 0.7f);
}

void PopupController::CloseApplication() { gameObject().world().RequestQuit(); }

void PopupController::ResetScene() {
  // Popups from GameUtils::ShowDialog are kept across scene loads, so the reload alone would leave
  // this one on screen.
  world().Destroy(&transform().Root()->gameObject());
  engine::SceneManager::Of(world()).ReloadActive();
}

void PopupController::UpdateClick() { engine::OpenUrl::Open(storePageUrl); }
