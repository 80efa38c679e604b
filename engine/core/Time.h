#pragma once
// Game time. Inside FixedUpdate, DeltaTime() is the fixed step.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  static float FixedDeltaTime() { return fixedDeltaTime_; }
  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static float MaximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
  static double Elapsed() { return inFixed_ ? fixedTime_ : time_; }  // scaled seconds since start
  static float TimeSinceStart() { return static_cast<float>(Elapsed()); }
  static double UnscaledTime() { return unscaledTime_; }
  static double FixedTime() { return fixedTime_; }
  static int64_t FrameCount() { return frameCount_; }
  static bool InFixedStep() { return inFixed_; }
  // False between frames (start-up, tests driving the world by hand).
  static bool InFrame() { return inFrame_; }
  static void SetInFrame(bool v) { inFrame_ = v; }

  // Driven by the World once a frame.
  static void BeginFrame(float unscaledDt);
  static void SetInFixedStep(bool v) { inFixed_ = v; }
  static void AdvanceFixed() { fixedTime_ += fixedDeltaTime_; }
  static void EndFrame() { ++frameCount_; }
  static void Reset();

 private:
  static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f, timeScale_ = 1,
                      maximumDeltaTime_ = 1.0f / 3.0f;
  static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixed_ = false;
  static inline bool inFrame_ = false;
};

}  // namespace engine
