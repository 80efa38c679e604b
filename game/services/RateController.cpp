/*
 * Drives a row of stars and what happens when a score is sent. Start gives each item its index and
 * passes its clicks to OnRateItemClick, which keeps the lit stars an unbroken run from the first;
 * Rate then counts them through LitStars. SendEmail is a separate path that opens a mail link
 * built by FeedbackAddress and Escape.
 */
#include "game/services/RateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/OpenUrl.h"
#include "game/core/GameConfigs.h"
#include "game/core/PreferenceConfig.h"
#include "game/feedback/SoundManager.h"
#include "game/services/GameUtils.h"
#include "game/services/InGameReviewManager.h"
#include "game/services/QuillonManager.h"

void RateController::Start() {
  for (size_t i = 0; i < m_RateItems.size(); ++i) {
    m_RateItems[i]->m_Index = static_cast<int>(i);
    m_RateItems[i]->SetEnable(m_RateItems[i]->m_IsEnable);
    clicks_ += m_RateItems[i]->OnRateClick.Subscribe([this](int index) { OnRateItemClick(index); });
  }
}

void RateController::OnDestroy() { clicks_.Clear(); }

// With five items and three lit, a tap on index 1 darkens 2 to 4 and leaves two lit; a tap on
// index 3 lights 0 to 3.
void RateController::OnRateItemClick(int index) {
  if (index < 0 || index >= static_cast<int>(m_RateItems.size())) return;
  if (m_RateItems[index]->m_IsEnable)
    for (size_t i = index + 1; i < m_RateItems.size(); ++i) m_RateItems[i]->SetEnable(false);
  for (int i = 0; i <= index; ++i) m_RateItems[i]->SetEnable(true);
}

int RateController::LitStars() const {
  int n = 0;
  for (const RateItemHandler* r : m_RateItems) n += r->m_IsEnable ? 1 : 0;
  return n;
}

void RateController::Rate() {
  SoundManager::Play(world(), GameConfigs::CLICK_KEY, 0.7f);
  if (LitStars() < PreferenceConfig::MINIMUM_RATE_SUBMIT) {
    GameUtils::ShowDialog(gameObject().world(), PopupType::SIMPLE);
  } else {
    if (InGameReviewManager::Instance(world())) InGameReviewManager::Instance(world())->Request();
    // The rating counts as done even when there is no review manager to ask.
    QuillonManager::SetIsRateDone(world(), true);
  }
  world().Destroy(&transform().Root()->gameObject());
}

std::string RateController::Escape(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      // A real plus is written as %2B below, so a plus in out can only be a former space: "a b+"
      // gives "a+b%2B", then "a%20b%2B".
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  std::string spaced;
  for (char c : out) spaced += c == '+' ? std::string("%20") : std::string(1, c);
  return spaced;
}

std::string RateController::FeedbackAddress(const std::string& email) {
  return "mailto:" + email + "?subject=" + Escape("Feedback") + "&body=" + Escape("");
}

void RateController::SendEmail() { engine::OpenUrl::Open(FeedbackAddress(supportEmail)); }
