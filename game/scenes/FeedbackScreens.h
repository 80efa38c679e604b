#pragma once
// The settings screen, the privacy consent, the no-network notice and the tutorial's buttons panel,
// built on a scene's canvas and handed to the screen router.
#include "engine/core/GameObject.h"

namespace engine {
class World;
}
class SettingUIHandler;
class PrivacyPolicyUIHandler;
class ErrorNetworkUIHandler;
class TutorialUIHandler;
class GamePlayUIController;

class FeedbackScreens {
 public:
  // The consent is drawn above everything, advertisements included: it must be read and ticked.
  static constexpr int kConsentCanvasOrder = 2000;
  // Hidden until opened.
  static PrivacyPolicyUIHandler* BuildPrivacy(engine::GameObject& canvas);
  static SettingUIHandler* BuildSettings(engine::GameObject& canvas);
  static ErrorNetworkUIHandler* BuildErrorNetwork(engine::GameObject& canvas);
  static TutorialUIHandler* BuildTutorial(engine::World& world, engine::GameObject& canvas, GamePlayUIController& router);
  // The main scene's: the tutorial's manager and panel and the three screens, set on the router.
  static void BuildMain(engine::World& world, engine::GameObject& canvas, GamePlayUIController& router);
};
