#pragma once
// The renderers that make up a unit's body, driven together: a colour tint (hit blink), the dead look
// (greyed shape with a copy of the shared "DeadMat") and a fade. All parts of one unit share one
// material instance per kind, so a tint is one write per kind, not per part.
//
// To drive it from the combat visuals, bind the hooks:
//   fx->applyColor = [skin](Color c) { skin->SetTint(c); };
//   fx->applyDeadMat = [skin] { return skin->ApplyDeadMat(); };
//   fx->applyOriginalMat = [skin] { skin->ApplyOriginalMat(); };
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class GameObject;
}  // namespace engine

class UnitSkin : public engine::Component {
 public:
  // Registers a renderer of the body (its meshes as they are now); `glow` parts are unlit (eyes, gems) and lose their glow when dead.
  void AddPart(engine::MeshRenderer* r, bool glow);
  // Objects hidden while dead (level badge, aura).
  void AddDecoration(engine::GameObject* go);

  void SetTint(engine::Color c);
  engine::Color Tint() const { return tint_; }
  // The dead look; false (and nothing changes) when "DeadMat" is not registered.
  bool ApplyDeadMat();
  void ApplyOriginalMat();
  bool IsDead() const { return dead_; }
  // 1 = opaque. Below 1 the body draws alpha-blended.
  void SetAlpha(float a);
  float Alpha() const { return alpha_; }

  const std::vector<engine::MeshRenderer*>& Parts() const { return parts_; }
  engine::Material* LitMaterial() { return lit_.get(); }

  void Awake() override;

 private:
  void Refresh();
  std::vector<engine::MeshRenderer*> parts_;
  std::vector<bool> glow_;
  // A part's meshes at every detail, as the renderer holds them.
  using Details = std::array<std::shared_ptr<engine::Mesh>, 4>;
  static Details DetailsOf(const engine::MeshRenderer& r);
  static void SetDetails(engine::MeshRenderer& r, const Details& d);
  std::vector<Details> live_;
  std::vector<engine::GameObject*> decorations_;
  std::shared_ptr<engine::Material> lit_, glowMat_, deadMat_;
  engine::Color deadBase_ = engine::Color::White();
  engine::Color tint_ = engine::Color::White();
  float alpha_ = 1;
  bool dead_ = false;
};
