#pragma once
// Push messaging: token registration and the two notifications, nothing more.
#include <string>

#include "engine/core/Event.h"

namespace engine::services {

class PushMessagingService {
 public:
  virtual ~PushMessagingService() = default;
  virtual void SetTokenRegistrationOnInitEnabled(bool on) = 0;
  Event<std::string> TokenReceived;
  Event<std::string> MessageReceived;
};

// The local one hands out a token for this device on the next Pump after registration is enabled.
class LocalPushMessagingService : public PushMessagingService {
 public:
  void SetTokenRegistrationOnInitEnabled(bool on) override { pending_ = on && token_.empty(); }
  void Pump();
  const std::string& Token() const { return token_; }

 private:
  bool pending_ = false;
  std::string token_;
};

}  // namespace engine::services
