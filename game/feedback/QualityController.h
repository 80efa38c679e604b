#pragma once
// The graphics quality button of the settings screen: each tap steps auto -> low -> high -> auto, keeps
// the choice in the preferences and applies it to the world (the app remakes its frame target).
#include "engine/core/Component.h"
#include "engine/render/Quality.h"

namespace engine {
class Preferences;
}
namespace engine::ui {
class Text;
}

class QualityController : public engine::Component {
 public:
  static constexpr const char* kPrefKey = "graphicsQuality";
  // The quality kept in the preferences; auto when none or an unknown one is kept.
  static engine::Quality Stored(const engine::Preferences& prefs);
  static engine::Quality Next(engine::Quality q);

  engine::ui::Text* label = nullptr;

  void OnEnable() override { Refresh(); }
  void OnClick();
  void Refresh();
};
