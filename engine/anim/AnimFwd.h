#pragma once
// Forward declarations of the animation module.
namespace engine {
struct AnimationEvent;
class AnimationEventListener;
struct AnimatorControllerDesc;
class AnimatorController;
struct AnimatorStateInfo;
struct AnimatorPose;
class Animator;
class AnimatorSystem;
}  // namespace engine
