#pragma once
// Game time, one per world: Time::Of(world) or Time::Of(component). Inside FixedUpdate, DeltaTime() is
// the fixed step.
#include <cstdint>

namespace engine {

class World;
class Component;
class GameObject;

class Time {
 public:
  static Time& Of(const World& world);
  static Time& Of(const Component& component);  // its world's
  static Time& Of(const GameObject& object);    // its world's

  float DeltaTime() const { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
  double Elapsed() const { return inFixed_ ? fixedTime_ : time_; }  // scaled seconds since start
  float TimeSinceStart() const { return static_cast<float>(Elapsed()); }
  double UnscaledTime() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixed_; }
  // False between frames (start-up, tests driving the world by hand).
  bool InFrame() const { return inFrame_; }
  void SetInFrame(bool v) { inFrame_ = v; }

  // Driven by the World once a frame.
  void BeginFrame(float unscaledDt);
  void SetInFixedStep(bool v) { inFixed_ = v; }
  void AdvanceFixed() { fixedTime_ += fixedDeltaTime_; }
  void EndFrame() { ++frameCount_; }
  void Reset() { *this = Time(); }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f, timeScale_ = 1,
        maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  int64_t frameCount_ = 0;
  bool inFixed_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
