/*
 * Turns one-finger joystick drags into a sideways offset on the road spline, and the first drag or
 * tap into the start of the run. Update anchors a drag, measures it in reference-screen pixels and
 * passes the resulting road offset to SteerTowards, which eases the follower there. StartRun hands
 * over to the master when there is one and then raises OnStartRun. The started flag gates
 * steering, and an obstacle hit clears it.
 */
#include "game/run/ZuboMasterMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameManager.h"
#include "game/run/ZuboMasterAnimation.h"
#include "game/run/ZuboMasterManager.h"

// Replaces whatever was set on these fields earlier, so the half-width in force is 7.5 rather than
// the header's 5.
void ZuboMasterMovement::Start() {
  horizontalSpeed = 0.11f;
  maxHorizonOffset = 7.5f;
  smoothSpeed = 0.135f;
  touchSpeed = 4.5f;
  shouldRotate = false;
  if (!zuboMasterAnimation) zuboMasterAnimation = GetComponent<ZuboMasterAnimation>();
}

void ZuboMasterMovement::OnEnable() {
  // Clearing started lets the next drag or tap after a revive start the run again; until then
  // StartRun refuses because isDeath is set.
  subs_ += ZuboMasterManager::OnZuboMasterTriggerObstacle(world()).Subscribe([this] { started = false; });
  if (joystick) {
    subs_ += joystick->onDrag.Subscribe([this](engine::Vec2) { curX = Offset(); });
    // A tap on the joystick's area starts the run as a drag would ("TAP TO PLAY").
    subs_ += joystick->onPointerUp.Subscribe([this] {
      if (!started) StartRun();
    });
  }
}

float ZuboMasterMovement::ReferencePixelsPerPixel() const {
  // On a 540-pixel-wide screen this is 2, so a 50-pixel drag counts as 100. The floor of 1 avoids
  // dividing by zero.
  return kReferenceWidth / static_cast<float>(std::max(engine::Screen::Of(*this).Width(), 1));
}

void ZuboMasterMovement::OnDisable() { subs_.Clear(); }

float ZuboMasterMovement::Offset() const { return splineFollower ? splineFollower->motion.offset.x : 0.0f; }

float ZuboMasterMovement::Sensitivity() const {
  return GameManager::Instance(world()) ? GameManager::Instance(world())->GetUserData().sensitivity : 0.7f;
}

void ZuboMasterMovement::StartRun() {
  if (started) return;
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (master && (master->isDeath || master->isSuccessRun)) return;
  // Set before the calls below, so a listener that calls StartRun again returns at once.
  started = true;
  if (master) master->StartFollowing();
  else if (zuboMasterAnimation) zuboMasterAnimation->Run();
  OnStartRun(world()).Raise();
}

void ZuboMasterMovement::SteerTowards(float targetOffset) {
  if (!splineFollower) return;
  const float target = std::clamp(targetOffset, -maxHorizonOffset, maxHorizonOffset);
  engine::Vec2 offset = splineFollower->motion.offset;
  const float dt = engine::Time::Of(*this).DeltaTime();
  // velocity carries the smoothing state between frames; the clamp after it stops an overshoot
  // from leaving the road.
  offset.x = engine::math::SmoothDamp(offset.x, target, velocity.x, 0.15f, dt);
  offset.y = engine::math::SmoothDamp(offset.y, 0.0f, velocity.y, 0.15f, dt);
  offset.x = std::clamp(offset.x, -maxHorizonOffset, maxHorizonOffset);
  splineFollower->motion.offset = offset;
  if (shouldRotate && visualHolder) {
    // The visual turns by the distance still to go: target 7.5 from offset 3.75 gives half of the
    // maximum yaw.
    const float yaw = (target - offset.x) / maxHorizonOffset * maxHorizonRotationOffset;
    director = {0, std::clamp(yaw, -maxHorizonRotationOffset, maxHorizonRotationOffset), 0};
    visualHolder->SetLocalEulerAngles(director);
  }
}

void ZuboMasterMovement::Update() {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (master && master->isDeath) return;
  if (engine::Input::Of(world()).TouchCount() != 1) return;
  const engine::Touch touch = engine::Input::Of(world()).GetTouch(0);
  horizontalJoystick = joystick ? joystick->Horizontal() : 0.0f;
  horizonDelta = horizontalJoystick > 0.01f ? 1 : horizontalJoystick < -0.01f ? -1 : 0;
  if (horizontalJoystick == 0) {
    initialTouch.reset();
    horizontal = 0;
    return;
  }
  // A floating joystick reads 0 where the finger lands, so a drag is anchored on its first non-zero frame.
  if (touch.phase == engine::TouchPhase::Began || !initialTouch) {
    initialTouch = touch;
    lastTouch = touch;
    lastDir = 0;
    horizontal = 0;
    currentX = Offset();
    if (!started) StartRun();
  } else if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
    // lastDir holds the signed drag from the anchor. With the anchor at 100 and the last touch at
    // 160, a move to 150 gives a negative product, so 160 becomes the new anchor.
    if (lastDir * (touch.position.x - lastTouch.position.x) < 0) {
      initialTouch = lastTouch;
      currentX = Offset();
    }
    const float d = (touch.position.x - initialTouch->position.x) * ReferencePixelsPerPixel();
    if (std::fabs(d) > 0.1f) horizontal = d;
    lastTouch = touch;
    lastDir = d;
  }
  // At sensitivity 0.7 a pixel is worth 0.0255 units, so a 100-pixel drag aims 2.55 units from
  // where it was anchored.
  if (started) SteerTowards(currentX + horizontal * UnitsPerPixel(Sensitivity()));
  if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
    initialTouch.reset();
    horizontal = 0;
  }
}
