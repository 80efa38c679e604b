#pragma once
// How unit definitions become units beyond their rules: the model art of a definition, the animator
// controller of units without one, and the build of a unit for the run phase. This base adds nothing.
#include <memory>

namespace engine {
class GameObject;
class AnimatorController;
}  // namespace engine
class CharacterSO;

class Catalogue {
 public:
  virtual ~Catalogue() = default;
  // Fills a definition's model template (and the like) from its style.
  virtual void BindArt(CharacterSO& definition) { (void)definition; }
  virtual std::shared_ptr<const engine::AnimatorController> UnitController() { return nullptr; }
  // Turns a freshly made unit into one that runs the road.
  virtual void PrepareRunUnit(engine::GameObject& unit) { (void)unit; }
};
