#pragma once
// Draws the local ad networks' ads over the game: the full-screen card of interstitial, rewarded and
// app-open ads (our own house ads, with a countdown and a close button), the bottom banner, the MREC,
// the collapsible banner and the consent form. Lives across scene loads.
#include <map>

#include "engine/core/Component.h"
#include "engine/services/ads/IAdPresenter.h"
#include "engine/services/ads/LocalAdNetwork.h"

namespace engine::ui {
class Image;
class Text;
class Button;
}  // namespace engine::ui

class AdCanvas : public engine::Component, public engine::ads::IAdPresenter {
 public:
  engine::ads::LocalAdNetwork* network = nullptr;

  void OpenFullScreen(const FullScreen& ad) override;
  void UpdateFullScreen(const Progress& p) override;
  void CloseFullScreen() override;
  void ShowView(const View& view) override;
  void HideView(engine::ads::AdFormat format) override;
  void OpenConsentForm(std::function<void(bool)> onChoice) override;

  // The object a view of the format is drawn on, if one is shown (tests, screenshots).
  engine::GameObject* ViewObject(engine::ads::AdFormat format) const;
  engine::GameObject* FullScreenObject() const { return full_; }
  // The full-screen close button, once it may be pressed.
  engine::ui::Button* CloseButton() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildFullScreen(const FullScreen& ad);
  engine::GameObject* BuildStrip(const View& view);
  engine::GameObject* BuildMRec(const View& view);
  engine::Transform& Column();

  engine::Transform* column_ = nullptr;

  engine::GameObject* full_ = nullptr;
  engine::ui::Text* countdown_ = nullptr;
  engine::ui::Image* progressFill_ = nullptr;
  engine::GameObject* closeBtn_ = nullptr;
  engine::ads::AdFormat fullFormat_ = engine::ads::AdFormat::Interstitial;
  std::function<void()> onClose_, onClick_;
  std::map<engine::ads::AdFormat, engine::GameObject*> views_;
  engine::GameObject* consent_ = nullptr;
};
