#pragma once
// A trigger sits at a fraction of a road and calls its listeners when a follower crosses it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

struct SplineTrigger {
  enum class Type { Double, Forward, Backward };

  std::string name;
  double position = 0.5;  // fraction of the road's length
  Type type = Type::Double;
  bool enabled = true;
  // Copies of a trigger share their listeners.
  Event<> onCross;

  void AddListener(std::function<void()> fn) { onCross.AddForever(std::move(fn)); }
  [[nodiscard]] Subscription Subscribe(std::function<void()> fn) { return onCross.Subscribe(std::move(fn)); }
  void RemoveAllListeners() { onCross.Clear(); }

  // Crossed when travelling from `from` to `to`: forward crossings take (from, to], backward [to, from).
  bool IsCrossedBy(double from, double to) const {
    if (!enabled || from == to) return false;
    if (to > from) return type != Type::Backward && position > from && position <= to;
    return type != Type::Forward && position < from && position >= to;
  }
};

}  // namespace engine
