#pragma once
// Transform shortcuts. Each tween takes the transform's GameObject as target and link: Tween::Kill(go)
// or DOKill(transform) stops them, and they stop quietly once the object is destroyed.
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

Tweener DOMove(Transform& t, Vec3 to, float duration);
Tweener DOMoveX(Transform& t, float x, float duration);
Tweener DOMoveY(Transform& t, float y, float duration);
Tweener DOMoveZ(Transform& t, float z, float duration);
Tweener DOLocalMove(Transform& t, Vec3 to, float duration);
Tweener DOLocalMoveX(Transform& t, float x, float duration);
Tweener DOLocalMoveY(Transform& t, float y, float duration);
Tweener DOLocalMoveZ(Transform& t, float z, float duration);

// Euler angles in degrees; see RotateMode.
Tweener DORotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOLocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DORotateQuaternion(Transform& t, Quat to, float duration);
Tweener DOLocalRotateQuaternion(Transform& t, Quat to, float duration);
// Turns the transform to face a world point (free on all axes).
Tweener DOLookAt(Transform& t, Vec3 worldTarget, float duration, Vec3 up = Vec3::Up());

Tweener DOScale(Transform& t, Vec3 to, float duration);
Tweener DOScale(Transform& t, float to, float duration);

// Shakes of the local position (strength in units) or local rotation (degrees) that end exactly where
// they started: about vibrato × duration swings, each turned from the last by up to `randomness`
// degrees, shrinking to nothing when fadeOut. Random draws come from the game-wide generator, so a
// seeded run shakes the same way.
Tweener DOShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
Tweener DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
Tweener DOShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
Tweener DOShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);

// Every tween of the transform's object.
int DOKill(Transform& t, bool complete = false);
int DOComplete(Transform& t);

}  // namespace engine
