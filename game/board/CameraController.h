#pragma once
// Keeps the run-phase avatar visible (obstacles between the camera and the avatar turn see-through for
// 3 s) and shakes virtual cameras.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldInstance.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class VirtualCamera;
}  // namespace engine

class CameraController : public engine::Component {
 public:
  static inline engine::WorldInstance<CameraController> Instance;

  engine::Transform* zuboMaster = nullptr;
  engine::LayerMask Obs = engine::LayerMask::None();
  std::shared_ptr<engine::Material> unVisiable;
  engine::MeshRenderer* currentRenderer = nullptr;
  bool isUnVisual = false;
  engine::VirtualCamera* runCine = nullptr;
  engine::VirtualCamera* combatCam = nullptr;
  // A gate hit by the see-through ray hides its count text meanwhile (bound by the run phase).

  void ShakeCamera(engine::VirtualCamera* virtualCam, float intencity, float time);
  // The board view's vertical field of view for a screen of this width/height: the board keeps clear of
  // the button columns at both sides of the portrait layout, however tall the screen.
  static float BoardFieldOfView(float aspect);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::MeshRenderer* RendererOf(engine::GameObject& blocker);
  // The renderer found and the other parts of the same look (a cage's frame and its bars): the renderers
  // on the object it was found under and on that object's children. Units held inside stay as they are.
  static std::vector<engine::MeshRenderer*> LookParts(engine::GameObject& blocker, engine::MeshRenderer* found);
  engine::Routine SeeThrough(engine::MeshRenderer* r, engine::GameObject& blocker);
};
