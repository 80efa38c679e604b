#pragma once
// Touches, mouse and keys, polled once a frame. Positions are screen pixels, origin bottom-left.
// The platform feeds the events of its window to its world's Input through the Inject* calls; tests and
// the bot use the same calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class Component;
class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
// The usual spelling, for readers who know both.
constexpr TouchPhase kTouchCancelled = TouchPhase::Canceled;

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// Key codes: printable keys are their lower-case ASCII code; the rest follow.
namespace Key {
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int Left = 1001, Right = 1002, Up = 1003, Down = 1004;
constexpr int LeftShift = 1010, RightShift = 1011, LeftCtrl = 1012, RightCtrl = 1013;
constexpr int F1 = 1101, F2 = 1102, F3 = 1103, F4 = 1104, F5 = 1105, F6 = 1106, F7 = 1107, F8 = 1108,
              F9 = 1109, F10 = 1110, F11 = 1111, F12 = 1112;
constexpr int Back = Escape;  // the phone's back button arrives as Escape
}  // namespace Key

// A raw event as the platform hands it over: a pointer (finger id, phase, position) or a key (code, down).
struct InputEvent {
  bool key = false;
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  bool down = false;
  Vec2 position;
};

// The finger id the mouse plays as.
constexpr int kMouseFingerId = -1;

// One per world, so that a world is fed only the input meant for it: Input::Of(world) or Input::Of(component).
class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  // The world's input, made on first use.
  static Input& Of(World& world);
  static Input& Of(const Component& component);
  static Input& Of(const GameObject& object);

  int TouchCount() const;
  Touch GetTouch(int index) const;
  const std::vector<Touch>& Touches() const;

  // Button 0 is the left button or the first finger.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 MousePosition() const;

  bool GetKey(int key) const;
  bool GetKeyDown(int key) const;
  bool GetKeyUp(int key) const;
  bool AnyKeyDown() const;

  // Raw pointer events; Began, Moved, Ended or Canceled. The mouse is finger kMouseFingerId.
  // Events arriving between frames are folded into the next frame's touches.
  void InjectPointer(int fingerId, TouchPhase phase, Vec2 screenPos);
  void InjectKey(int key, bool down);

  // Scripted input for tests and the bot. A tap is down this frame and up the next; a drag goes
  // down, moves in `frames` steps and lifts, one step per frame.
  void InjectTap(Vec2 screenPos, int fingerId = 0);
  void InjectDrag(Vec2 from, Vec2 to, int frames, int fingerId = 0);
  bool ScriptPending() const;
  // The raw events queued for the coming frame (recordings of a play); scripted ones are not among them.
  std::vector<InputEvent> QueuedEvents() const;

  // Advances one frame: applies queued events and ages the phases. Called by InputSystem.
  void NewFrame();
  // Forgets every touch, key and queued event (scene resets, tests).
  void Reset();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Hooks the world's Input::NewFrame into its input phase, once per world.
class InputSystem {
 public:
  static void Attach(World& world);
};

}  // namespace engine
