#include "game/screens/Chest3DAnimationListener.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Transform.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/GameConfigs.h"
#include "game/feedback/SoundManager.h"

void Chest3DAnimationListener::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.name == "OnFinishOpening")
    OnFinishOpening();
  else if (e.name == "OnFinishChestDie")
    OnFinishChestDie();
}

void Chest3DAnimationListener::OnFinishOpening() { SoundManager::Play(world(), GameConfigs::OPEN_CHEST_KEY, 0.7f, true); }

void Chest3DAnimationListener::OnFinishChestDie() {
  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance(world()))
    pools->GetVFX(pools->PickTrail, transform().Position() + engine::Vec3{0, 0.2f, -0.2f});
}
