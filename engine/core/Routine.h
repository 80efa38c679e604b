#pragma once
// Timed routines as C++20 coroutines, owned by the component that starts them:
//
//   Routine Blink() { for (int i = 0; i < 3; ++i) { Flip(); co_await Wait::Seconds(0.1f); } }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It ends when it returns, when stopped by handle, or when
// its owner is disabled or destroyed. `co_await Other()` runs Other to its end inside this routine.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Compat.h"  // <coroutine>

namespace engine {

class Component;
class Time;
class World;
class RoutineScheduler;

struct RoutineHandle {
  uint32_t id = 0;
  bool operator==(const RoutineHandle&) const = default;
  explicit operator bool() const { return id != 0; }
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedStep, Until, While };

struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* root = nullptr;
    std::coroutine_handle<promise_type> parent;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Destroy(); h_ = o.h_; o.h_ = {}; }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  Handle Release() { Handle h = h_; h_ = {}; return h; }
  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{h_}; }

 private:
  void Destroy() { if (h_) { h_.destroy(); h_ = {}; } }
  Handle h_;
};

// What a suspended routine waits for.
struct WaitSpec {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> predicate;
  RoutineHandle other;  // Wait::For: until this routine has ended
};

struct WaitAwaiter {
  WaitSpec wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

namespace Wait {
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline WaitAwaiter Seconds(float s) { return {{WaitKind::Seconds, s, {}}}; }            // scaled time
inline WaitAwaiter RealtimeSeconds(float s) { return {{WaitKind::Realtime, s, {}}}; }   // unscaled time
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter FixedStep() { return {{WaitKind::FixedStep, 0, {}}}; }
inline WaitAwaiter Until(std::function<bool()> p) { return {{WaitKind::Until, 0, std::move(p)}}; }
inline WaitAwaiter While(std::function<bool()> p) { return {{WaitKind::While, 0, std::move(p)}}; }
WaitAwaiter For(RoutineHandle other);  // until another started routine has ended
}  // namespace Wait

struct RoutineState {
  uint32_t id = 0;
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  double until = 0;
  int64_t frame = 0;
  std::function<bool()> predicate;
  bool done = false;
  bool stopRequested = false;
  bool running = false;
  bool queued = false;  // in one of the scheduler's wait lists
};

enum class RoutinePhase { Fixed, Frame, EndOfFrame };

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world);
  ~RoutineScheduler() { Clear(); }
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  RoutineHandle Start(Component* owner, Routine r);
  void Stop(RoutineHandle h);
  void StopOwnedBy(Component* owner);
  bool IsRunning(RoutineHandle h) const;
  void Run(RoutinePhase phase);
  void Clear();
  size_t Count() const { return states_.size(); }
  const Time& time() const { return *time_; }

 private:
  void Resume(RoutineState& s);
  void Enqueue(RoutineState& s);
  void Compact();
  const Time* time_;
  std::vector<std::unique_ptr<RoutineState>> states_;
  // Suspended routines by the phase that may wake them, so a phase only looks at its own.
  std::vector<RoutineState*> waiting_[3];
  uint32_t nextId_ = 1;
  bool needsCompact_ = false;
};

}  // namespace engine

