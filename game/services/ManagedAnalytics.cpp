/*
 * Passes events on to the world's AnalyticsManager, looked up afresh on each call, so an event
 * logged while there is none is dropped, not queued.
 */
#include "game/services/ManagedAnalytics.h"

#include "game/services/AnalyticsManager.h"

void ManagedAnalytics::LogEvent(const std::string& name, const std::string& param, const std::string& value) {
  if (AnalyticsManager* m = AnalyticsManager::Instance(world_)) m->SendNormalEvent(name, {{param, value}});
}

void ManagedAnalytics::LogAttributionEvent(const std::string& name) {
  if (AnalyticsManager* m = AnalyticsManager::Instance(world_)) m->SendAttributionEvent(name);
}
