#pragma once
// The settings screen, the privacy consent, the no-network notice and the tutorial's overlay, built
// on a scene's canvas.
#include "engine/core/GameObject.h"

class SettingUIHandler;
class PrivacyPolicyUIHandler;
class ErrorNetworkUIHandler;
class TutorialOverlay;
struct BoardHudParts;

struct FeedbackScreenParts {
  SettingUIHandler* settings = nullptr;
  PrivacyPolicyUIHandler* privacy = nullptr;
  ErrorNetworkUIHandler* errorNetwork = nullptr;
  TutorialOverlay* tutorial = nullptr;
  engine::GameObject* settingsButton = nullptr;
};

class FeedbackScreens {
 public:
  // Hidden until opened.
  static PrivacyPolicyUIHandler* BuildPrivacy(engine::GameObject& canvas);
  static SettingUIHandler* BuildSettings(engine::GameObject& canvas);
  static ErrorNetworkUIHandler* BuildErrorNetwork(engine::GameObject& canvas);
  static TutorialOverlay* BuildTutorial(engine::GameObject& canvas, const BoardHudParts& board);
  // Everything the main scene has, with its start-up checks (consent, network, tutorial).
  static FeedbackScreenParts BuildMain(engine::GameObject& canvas, const BoardHudParts& board);
};
