/*
 * Makes a random token of 40 hex digits when a registration is pending, then announces it through
 * TokenReceived.
 */
#include "engine/services/analytics/PushMessagingService.h"

#include <random>

namespace engine::services {

void LocalPushMessagingService::Pump() {
  if (!pending_) return;
  // Cleared first, so later pumps do not lengthen the token.
  pending_ = false;
  std::random_device rd;
  std::uniform_int_distribution<int> hex(0, 15);
  for (int i = 0; i < 40; ++i) token_ += "0123456789abcdef"[hex(rd)];
  TokenReceived.Raise(token_);
}

}  // namespace engine::services
