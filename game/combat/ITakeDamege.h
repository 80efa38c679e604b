#pragma once
#include <functional>

#include "engine/core/Event.h"

// The one way attacks reach a unit.
class ITakeDamege {
 public:
  virtual ~ITakeDamege() = default;
  [[nodiscard]] virtual engine::Subscription AddTakeDamegeListener(std::function<void(int)> listener) = 0;
  virtual void TakeDamege(int damege) = 0;
};
