#pragma once
// A named set of triggers on a road; followers may use one group or all.
#include <string>
#include <utility>
#include <vector>

#include "engine/spline/SplineTrigger.h"

namespace engine {

struct TriggerGroup {
  std::string name;
  bool enabled = true;
  std::vector<SplineTrigger> triggers;

  SplineTrigger& AddTrigger(double position, SplineTrigger::Type type = SplineTrigger::Type::Double,
                            std::string triggerName = {}) {
    SplineTrigger t;
    t.name = std::move(triggerName);
    t.position = position;
    t.type = type;
    triggers.push_back(std::move(t));
    return triggers.back();
  }
};

}  // namespace engine
