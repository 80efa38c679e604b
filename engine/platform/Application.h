#pragma once
// The app loop and its three backends:
//   Windowed   an SDL window (portrait 540x960 by default, resizable, high-DPI), vsync, 60 frames a second
//   Headless   no window, no GL, no audio device; fixed 1/60 s frames as fast as possible
//   Offscreen  GL without a display (SDL's offscreen video driver, EGL); fixed 1/60 s frames, for screenshots
// Window focus lost/regained reach the game as OnApplicationPause(true/false); closing the window quits
// after OnApplicationQuit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Quality.h"

namespace engine {

class World;

enum class Backend { Windowed, Headless, Offscreen };

struct AppOptions {
  Backend backend = Backend::Windowed;
  int width = 540, height = 960;  // window points (windowed) or image pixels (offscreen)
  std::string title = "Merge Rescue";
  std::string screenshotPath;  // with screenshotAt >= 0: save the frame at that game time, then stop
  double screenshotAt = -1;
  int64_t maxFrames = -1;   // stop after this many frames (-1: no limit)
  double maxSeconds = -1;   // stop after this much game time (-1: no limit)
  bool vsync = true;
  bool fixedStep = false;  // windowed: step 1/60 s a frame whatever the clock says (scripted plays in a page)
  // Fixed 1/60 s game steps per shown frame; above 1 only the last is drawn (a scripted play run faster
  // than it can be drawn), and a windowed play steps fixed frames.
  int stepsPerFrame = 1;
  // Drawn pixels per window point at most (0: as the display has them); a denser display's frame is drawn
  // at this ratio and scaled up when shown. Offscreen, below 1 it draws the image smaller.
  float maxPixelRatio = 0;
  int msaaSamples = 4;  // at high quality
  Quality quality = Quality::High;  // the world's at Init; the game may change it later
  bool resizable = true;
  bool highDpi = true;

  // "540x960" -> 540, 960. False (and the values untouched) if malformed or out of 16..8192.
  static bool ParseWindowSize(const std::string& text, int& width, int& height);
};

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Makes the window / GL context, hooks the renderer (and input, where present) into the world.
  // On failure returns false and says why; nothing is left half-made.
  bool Init(World& world, std::string* error = nullptr);
  // The desktop loop: Frame until it says stop. Returns ExitCode().
  int Run();
  // One frame: events, World::Step, afterFrame, present; the browser calls it as its frame callback.
  // False once the loop should end (a quit, a frame/time limit or the screenshot): the world has then
  // had OnApplicationQuit, once. Nothing in it waits on another thread.
  bool Frame();
  // 0, or 1 if the screenshot could not be taken or saved.
  int ExitCode() const { return exitCode_; }
  void Shutdown();

  bool HasGraphics() const;  // a GL context exists (windowed or offscreen)
  World* world() const { return world_; }  // the one it runs; null before Init
  const AppOptions& Options() const { return options_; }
  int64_t FramesRun() const { return frames_; }  // game steps
  int64_t FramesDrawn() const { return framesDrawn_; }
  // The step being made within its shown frame: 0 for the first (see stepsPerFrame).
  int StepInFrame() const { return stepInFrame_; }
  // Last frame's pixels: RGBA8, rows from the top.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // The time step of the frame being made, in place of the backend's own (replays of a recorded play);
  // set from beforeFrame, used once.
  void SetFrameDelta(float dt) { nextDelta_ = dt; }
  // The time step of the last frame.
  float LastFrameDelta() const { return lastDelta_; }

  // Called each step before World::Step (the demo and tools drive things here).
  std::function<void()> beforeFrame;
  // Called each step after World::Step, before the frame is shown: the frame's end.
  std::function<void()> afterFrame;

 private:
  struct Impl;
  bool CreateGraphics(std::string* error);
  void PumpEvents();
  void HandleResize();
  void SetScreenSize(int w, int h);
  void ApplyQuality();
  bool ShouldStop();
  bool DrawsStep(int step, float dt) const;
  void TakeScreenshotWhenDue();

  AppOptions options_;
  std::unique_ptr<Impl> impl_;
  World* world_ = nullptr;
  int64_t frames_ = 0, framesDrawn_ = 0;
  int stepInFrame_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  bool screenshotDone_ = false;
  bool quitSent_ = false;
  int exitCode_ = 0;
  int targetSamples_ = -1;  // what the frame target was made with
  float nextDelta_ = 0, lastDelta_ = 0;
  double startGameTime_ = 0, startRealTime_ = 0;  // times are counted from Init
};

}  // namespace engine
