#pragma once
// Draws the local networks' ads in the game's interface. The networks decide what is shown and for how
// long; the presenter only draws and reports the player's presses.
#include <functional>
#include <string>

#include "engine/services/ads/AdFormat.h"

namespace engine::ads {

struct AdCreative {
  std::string id;
  std::string headline;
  std::string body;
  std::string callToAction;
  std::string advertiser;
  std::string art;  // a name the presenter maps to its own art
};

class IAdPresenter {
 public:
  struct FullScreen {
    AdFormat format = AdFormat::Interstitial;
    AdCreative creative;
    std::function<void()> onClose;  // the close button
    std::function<void()> onClick;  // the call to action
  };
  // Where a shown full-screen ad stands, every frame.
  struct Progress {
    float secondsLeft = 0;  // rewarded: until the reward; others: until the close button
    bool closable = false;
    bool rewardEarned = false;
  };
  // Bottom views: the mediation banner, the MREC and the collapsible banner.
  struct View {
    AdFormat format = AdFormat::Banner;
    AdCreative creative;
    bool expanded = false;                 // collapsible banner, until collapsed
    std::function<void()> onClick;
    std::function<void()> onCollapse;
  };

  virtual ~IAdPresenter() = default;
  virtual void OpenFullScreen(const FullScreen& ad) = 0;
  virtual void UpdateFullScreen(const Progress& p) = 0;
  virtual void CloseFullScreen() = 0;
  virtual void ShowView(const View& view) = 0;
  virtual void HideView(AdFormat format) = 0;
  // The consent form; onChoice(true) when the player consents.
  virtual void OpenConsentForm(std::function<void(bool)> onChoice) = 0;
};

}  // namespace engine::ads
