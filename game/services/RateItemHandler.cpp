/*
 * Switches one star between its two pictures and reports taps by index; it never lights itself,
 * because RateController decides which stars change.
 */
#include "game/services/RateItemHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void RateItemHandler::Awake() {
  if (auto* b = GetComponent<engine::ui::Button>()) click_ = b->onClick.Subscribe([this] { OnClick(); });
  SetEnable(m_IsEnable);
}

void RateItemHandler::OnClick() { OnRateClick.Raise(m_Index); }

void RateItemHandler::SetEnable(bool isEnable) {
  m_IsEnable = isEnable;
  // Either picture may still be unassigned when Awake calls this.
  if (m_EnableSprite) m_EnableSprite->gameObject().SetActive(isEnable);
  if (m_DisableSprite) m_DisableSprite->gameObject().SetActive(!isEnable);
}
