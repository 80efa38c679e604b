/*
 * Steps the graphics quality round a cycle of three on each tap. The world's QualitySettings holds
 * the current choice; OnClick advances it, writes its name to the preferences and redraws the
 * label from it.
 */
#include "game/feedback/QualityController.h"

#include <cctype>
#include <string>

#include "engine/core/Preferences.h"
#include "engine/ui/Text.h"

engine::Quality QualityController::Stored(const engine::Preferences& prefs) {
  engine::Quality q = engine::Quality::Auto;
  engine::ParseQuality(prefs.GetString(kPrefKey, "auto"), q);
  return q;
}

engine::Quality QualityController::Next(engine::Quality q) {
  switch (q) {
    case engine::Quality::Auto: return engine::Quality::Low;
    case engine::Quality::Low: return engine::Quality::High;
    // High falls out of the switch to Auto below, which closes the cycle.
    case engine::Quality::High: break;
  }
  return engine::Quality::Auto;
}

void QualityController::OnClick() {
  engine::QualitySettings& q = engine::QualitySettings::Of(world());
  q.chosen = Next(q.chosen);
  engine::Preferences::Of(world()).SetString(kPrefKey, engine::QualityName(q.chosen));
  Refresh();
}

void QualityController::Refresh() {
  if (!label) return;
  std::string name = engine::QualityName(engine::QualitySettings::Of(world()).chosen);
  // toupper is undefined for negative values, hence the cast through unsigned char.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  label->SetText(name);
}
