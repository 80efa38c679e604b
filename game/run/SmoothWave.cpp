#include "game/run/SmoothWave.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameServices.h"
#include "game/run/ZuboMasterManager.h"

void SmoothWave::Start() {
  if (!GameServices::Of(world()).looks().Shown()) return;  // nothing to collide with, and nobody sees it
  currentY = transform().Position().y;
  val = maxLayer > 1 ? static_cast<float>(waveLayer) / static_cast<float>(maxLayer - 1) : 0.0f;
  engine::Vec3 p = transform().Position();
  transform().SetPosition({p.x, currentY - offset + 2 * offset * val, p.z});
  auto bob = [this] {
    engine::DOMoveY(transform(), currentY - offset, timeWave)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  };
  // The climb's length is the phase step, so each layer first tops out val * timeWave after the start.
  if (timeWave * val <= 0) {
    transform().SetPosition({p.x, currentY + offset, p.z});
    bob();
    return;
  }
  engine::DOMoveY(transform(), currentY + offset, timeWave * val).SetEase(engine::Ease::Linear).OnComplete(bob);
}
void SmoothWave::OnEnable() {
  subs_ += ZuboMasterManager::OnSuccessRunner(world()).Subscribe([this] { engine::DOKill(transform()); });
}
void SmoothWave::OnDisable() { subs_.Clear(); }
void SmoothWave::OnDestroy() { engine::DOKill(transform()); }
