#pragma once
// A hero kind shown on the interface (pedestal, wheel reward, calendar, dictionary card). Where the game
// is drawn, the kind's own 3D model stands in a small studio far from the board and is rendered into a
// texture the card shows (turning, for the pedestal); headless, a flat figure in the kind's colours
// stands in. A hidden kind is a black silhouette.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class RenderTarget;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
class UiTexture;
}  // namespace engine::ui

class HeroPortrait : public engine::Component {
 public:
  engine::ui::Image* body = nullptr;
  engine::ui::Image* head = nullptr;
  engine::ui::Image* weapon = nullptr;
  engine::ui::Text* levelTxt = nullptr;
  // Shows the rendered model.
  engine::ui::Image* render = nullptr;
  std::string charName;
  // Degrees a second the model turns about its vertical axis; 0 renders once.
  float turnSpeed = 0;
  int pixels = 192;

  HeroPortrait();
  ~HeroPortrait() override;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Show(const std::string& name);
  void Hide();
  // Black, fully opaque: a kind not owned yet.
  void SetHidden(bool hidden);
  bool Rendered() const { return rendered_; }

 private:
  void BuildStudio();
  void DropStudio();
  void Draw();
  bool hidden_ = false;
  bool rendered_ = false;
  bool dirty_ = false;
  float angle_ = 0;
  engine::Ref<engine::GameObject> studio_;
  engine::GameObject* model_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::unique_ptr<engine::RenderTarget> target_;
  std::shared_ptr<engine::ui::UiTexture> texture_;
  std::vector<uint8_t> pixels_;
};
