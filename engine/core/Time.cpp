/*
 * Looks up a world's Time and Screen services and advances the clocks at the start of each frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {

Time& Time::Of(const World& world) { return world.Get<Time>(); }
Time& Time::Of(const Component& component) { return component.gameObject().world().Get<Time>(); }
Time& Time::Of(const GameObject& object) { return object.world().Get<Time>(); }

Screen& Screen::Of(const World& world) { return world.Get<Screen>(); }
Screen& Screen::Of(const Component& component) { return component.gameObject().world().Get<Screen>(); }

void Time::BeginFrame(float unscaledDt) {
  unscaledDt = std::max(0.0f, unscaledDt);
  unscaledDeltaTime_ = unscaledDt;
  unscaledTime_ += unscaledDt;
  // Only game time is capped and scaled: with the default limit, a 0.5 s frame at scale 0.5 adds
  // about 0.167 s here, while the unscaled clock gains the full 0.5 s.
  deltaTime_ = std::min(unscaledDt, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
}

}  // namespace engine
