/*
 * Runs a World as an application: it makes the SDL window and GL context, feeds in events, steps
 * the world and shows or saves the result. Init has to succeed before Frame is of use, and
 * Shutdown releases the graphics while their context still exists. Drawing goes to a frame target
 * of the application's own, from which both the window and screenshots are filled. Stop requests
 * gather in `quit_`, while `quitSent_` makes the world hear of the quit once. Headless goes
 * through the same loop with no context.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Png.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WorldText.h"
#if MR_HAVE_INPUT
#include "engine/input/Input.h"
#endif
#if MR_HAVE_UI
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiRenderer.h"
#endif

namespace engine {

struct Application::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // True while SDL's video subsystem is up: PumpEvents does nothing without it, and Shutdown quits
  // it only if it was started.
  bool sdlVideo = false;
  RenderTarget target;
  std::chrono::steady_clock::time_point lastFrame;
  bool mouseDown = false;
  GLsync lastFrameDone = nullptr;  // offscreen: the fence after the previous frame's commands
  int64_t finger = -1;             // the finger that drives the pointer: the first one down
  uint64_t syncedWrites = 0;       // web: durable writes already copied to the browser's storage
  bool backDown = false;           // web: the back gesture's Escape went down last frame
};

#ifdef __EMSCRIPTEN__
namespace {
// The page's column (CSS pixels) and its back gesture, handed over by index.html.
int webWidth = 0, webHeight = 0;
// Stays set until PumpEvents turns it into an Escape press, so several calls between two pumps
// make one press.
bool webBack = false;
}  // namespace
extern "C" {
// Only stores the size; PumpEvents applies it at the start of a frame, so the frame target is not
// resized in the middle of one.
EMSCRIPTEN_KEEPALIVE void mr_web_resize(int cssWidth, int cssHeight) {
  webWidth = cssWidth;
  webHeight = cssHeight;
}
EMSCRIPTEN_KEEPALIVE void mr_web_back() { webBack = true; }
}
#endif

bool AppOptions::ParseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  // Both sides need at least one character: "x960" and "540x" fail here.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto num = [](const std::string& s, int& out) {
    // Five digits at most keep std::stoi within int, so it cannot throw. Signs and spaces fail the
    // digit test, as does a second "x", which lands in the height part.
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    out = std::stoi(s);
    return out >= 16 && out <= 8192;
  };
  // Parsed into locals first, so a good width with a bad height leaves the caller's values alone.
  int w = 0, h = 0;
  if (!num(text.substr(0, x), w) || !num(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

Application::Application(AppOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

// After an explicit Shutdown the context and window are already null, so they are not deleted
// twice.
Application::~Application() { Shutdown(); }

bool Application::HasGraphics() const { return impl_ && impl_->context != nullptr; }

namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// SDL reads these attributes when it makes the window and context, so this has to run after the
// video init and before SDL_CreateWindow.
void SetGlAttributes(int samplesForWindow) {
  // Back to SDL's defaults, so that nothing set earlier carries over into this attempt.
  SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifdef __EMSCRIPTEN__
  // The canvas only takes the finished frame from our own target: a depth buffer there is a full-size
  // buffer the browser clears every frame for nothing.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#endif
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  (void)samplesForWindow;  // multisampling happens in our own target, not the window's buffer
}

// Gives the engine's key code, or -1 for a key it does not know, which PumpEvents drops. Printable
// ASCII keeps its own code with capitals folded to lower case: 'A' (65) becomes 'a' (97).
int MapKey(SDL_Keycode k) {
#if MR_HAVE_INPUT
  if (k >= 32 && k < 127) return (k >= 'A' && k <= 'Z') ? k - 'A' + 'a' : static_cast<int>(k);
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    // Android's back button acts as Escape, like the web page's back gesture.
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    default: break;
  }
  // Counts on the function keys being consecutive in both numberings: F3 gives Key::F1 + 2.
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key::F1 + (k - SDLK_F1);
#else
  (void)k;
#endif
  return -1;
}

}  // namespace

// Offscreen gets two attempts, the other backends one. A failed attempt takes its window and the
// video subsystem down again and adds its reason to the message, so the caller sees why each one
// failed.
bool Application::CreateGraphics(std::string* error) {
  const bool offscreen = options_.backend == Backend::Offscreen;
  std::string reasons;
#ifndef __EMSCRIPTEN__
  // Mesa's software rasterizer starts a thread per core. A frame of the game's size keeps no more than
  // about eight busy, and each further one costs the drawing thread its share of waking and waiting:
  // 2 to 3 ms of CPU a frame on 15 cores. A value the user set stands; other drivers never read it.
  if (std::thread::hardware_concurrency() > 8) setenv("LP_NUM_THREADS", "8", 0);
#endif
  // The offscreen driver renders through EGL with no display; if Mesa cannot find a platform by
  // itself, the surfaceless one always works with the software rasterizer.
  for (int attempt = 0; attempt < (offscreen ? 2 : 1); ++attempt) {
    // The first attempt leaves the environment as the user has it. The second overwrites the
    // platform (last argument 1) but keeps a software setting that is already there (0).
    if (attempt == 1) {
      setenv("EGL_PLATFORM", "surfaceless", 1);
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
    // Hints have to be set before the video subsystem starts, which is when the driver is chosen.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, options_.highDpi ? "0" : "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      reasons += SdlError("SDL video init") + "; ";
      continue;
    }
    impl_->sdlVideo = true;
    SetGlAttributes(options_.msaaSamples);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreen) {
      flags |= SDL_WINDOW_HIDDEN;
    } else {
      flags |= SDL_WINDOW_SHOWN;
      if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
      if (options_.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    impl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options_.width, options_.height, flags);
    if (impl_->window) impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->window || !impl_->context) {
      // The error text is taken before the clean-up below, whose SDL calls could replace it.
      reasons += SdlError(impl_->window ? "GL 3.3 core context" : "window") + "; ";
      if (impl_->window) SDL_DestroyWindow(impl_->window);
      impl_->window = nullptr;
      // Shutting video down makes the next attempt start it afresh, with the changed environment.
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      impl_->sdlVideo = false;
      continue;
    }
    break;
  }
  if (!impl_->context) {
    if (error) *error = "no OpenGL 3.3 core context (" + reasons + "driver " +
                        (offscreen ? "offscreen" : "default") + ")";
    return false;
  }
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  // The swap interval belongs to the current context, hence after MakeCurrent. Offscreen frames
  // are never swapped, so they have no use for it.
  if (!offscreen) SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
  RenderSystem::ContextCreated();
  return true;
}

bool Application::Init(World& world, std::string* error) {
  world_ = &world;
  quitSent_ = false;
  // Limits count from here, not from the world's own zero: a world already at 12 s with maxSeconds
  // 5 stops at 17 s.
  startGameTime_ = Time::Of(*world_).Elapsed();
  startRealTime_ = Time::Of(*world_).UnscaledTime();
  frames_ = 0;
  quit_ = false;
  // Refused before anything is attached to the world, as headless has no frame to read.
  if (!options_.screenshotPath.empty() && options_.backend == Backend::Headless) {
    if (error) *error = "a screenshot needs the offscreen or windowed backend";
    return false;
  }
#if MR_HAVE_INPUT
  InputSystem::Attach(world);
#endif
#if MR_HAVE_UI
  ui::UiSystem::Attach(world);
  // World texts borrow the interface's font renderer.
  WorldText::SetRasterizer([](const WorldText::RasterRequest& r, std::vector<uint8_t>& rgba, int& w, int& h) {
    ui::TextStyle st;
    st.sizePx = r.pixelHeight;
    st.bold = r.bold;
    st.outlinePx = static_cast<int>(r.outline);
    st.richText = false;
    auto bmp = ui::TextRasterizer::Render(r.text, st);
    // No bitmap or an empty one means there is nothing to draw; the outputs are then left as they
    // were.
    if (!bmp || bmp->width <= 0) return false;
    w = bmp->width;
    h = bmp->height;
    rgba = bmp->rgba;
    return true;
  });
#endif
  // Has to be filled in before HandleResize, which asks it for the sample count when it makes the
  // frame target.
  QualitySettings& quality = QualitySettings::Of(world);
  quality.chosen = options_.quality;
  quality.highSamples = options_.msaaSamples;
  quality.renderer.clear();
  // Headless ends here: with no context HasGraphics stays false, and Frame neither presents nor
  // reads the clock.
  if (options_.backend == Backend::Headless) {
    SetScreenSize(options_.width, options_.height);
    return true;
  }
  std::string why;
  if (!CreateGraphics(&why)) {
    if (error) *error = why;
    Shutdown();
    return false;
  }
  // Needs the current context that CreateGraphics has just made; if it fails, Shutdown takes the
  // window and context down again.
  if (!RenderSystem::Attach(world, &why)) {
    if (error) *error = "renderer: " + why;
    Shutdown();
    return false;
  }
  if (const char* r = reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER))) quality.renderer = r;
#ifdef __EMSCRIPTEN__
  // WebGL calls itself "WebKit WebGL"; the device beneath, a software rasterizer or not, is in this extension.
  char device[256] = {};
  // The script gets the buffer's address and size as $0 and $1. Without the extension the buffer
  // stays all zeros, and the name from glGetString above is kept.
  EM_ASM({
    const ext = GLctx.getExtension('WEBGL_debug_renderer_info');
    const name = ext && GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL);
    if (name) stringToUTF8(name, $0, $1);
  }, device, sizeof device);
  if (device[0]) quality.renderer = device;
#endif
  // The first call makes the frame target. It only logs a failure, so the result is tested
  // afterwards.
  HandleResize();
  if (!impl_->target.Valid()) {
    if (error) *error = "cannot make the frame target";
    Shutdown();
    return false;
  }
  // The target is a member of Impl, so its address holds when a resize or a quality change remakes
  // the contents; handing it over once is enough.
  RenderSystem::SetFrameTarget(&impl_->target);
#if MR_HAVE_UI
  ui::UiRenderer::Attach(world);
#endif
  Log::Info(std::string("Graphics: ") + (options_.backend == Backend::Offscreen ? "offscreen" : "windowed") + " " +
            std::to_string(Screen::Of(*world_).Width()) + "x" + std::to_string(Screen::Of(*world_).Height()) + ", " +
            std::to_string(impl_->target.Samples()) + "x MSAA, quality " + QualityName(quality.chosen) + " (" +
            QualityName(quality.Effective()) + "), video driver " + SDL_GetCurrentVideoDriver() + ", " +
            (quality.renderer.empty() ? "?" : quality.renderer.c_str()));
  impl_->lastFrame = std::chrono::steady_clock::now();
  return true;
}

// Works out the frame's size in pixels, tells Screen, then makes the frame target or resizes it.
// Without a window the size comes straight from the options.
void Application::HandleResize() {
  int w = options_.width, h = options_.height;
  if (options_.backend == Backend::Windowed && impl_->window) {
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    int pw = 0, ph = 0;
    SDL_GetWindowSize(impl_->window, &pw, &ph);
    // Drawable pixels per window point. A 400x800 window with a 1200x2400 drawable has scale 3;
    // with maxPixelRatio 2 the frame becomes 800x1600 and PresentToWindow fits it to the window.
    float scale = pw > 0 ? static_cast<float>(w) / pw : 1.0f;
    if (options_.maxPixelRatio > 0 && scale > options_.maxPixelRatio && pw > 0 && ph > 0) {
      scale = options_.maxPixelRatio;
      w = std::max(1, static_cast<int>(std::lround(pw * scale)));
      h = std::max(1, static_cast<int>(std::lround(ph * scale)));
    }
    Screen::Of(*world_).SetPixelScale(scale);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl_->window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      Screen::Of(*world_).SetDpi(ddpi);
  }
  // Offscreen the ratio can only shrink: 540x960 at 0.5 draws 270x480, while 1 or more changes
  // nothing.
  if (options_.backend == Backend::Offscreen && options_.maxPixelRatio > 0 && options_.maxPixelRatio < 1) {
    w = std::max(1, static_cast<int>(std::lround(w * options_.maxPixelRatio)));
    h = std::max(1, static_cast<int>(std::lround(h * options_.maxPixelRatio)));
    Screen::Of(*world_).SetPixelScale(options_.maxPixelRatio);
  }
  // Comes before the target is touched, because the target takes its size from Screen.
  SetScreenSize(w, h);
  if (!impl_->target.Valid()) {
    std::string why;
    targetSamples_ = QualitySettings::Of(*world_).MsaaSamples();
    if (!impl_->target.Create(Screen::Of(*world_).Width(), Screen::Of(*world_).Height(), targetSamples_, &why))
      Log::Error("Frame target: " + why);
  } else {
    impl_->target.Resize(Screen::Of(*world_).Width(), Screen::Of(*world_).Height());
  }
}

// A quality changed in the game remakes the frame target with its samples.
void Application::ApplyQuality() {
  if (!impl_->target.Valid()) return;
  const QualitySettings& q = QualitySettings::Of(*world_);
  // Only the sample count matters to the target, so a quality change that keeps it costs nothing
  // here.
  if (q.MsaaSamples() == targetSamples_) return;
  // Noted before Create, so that a failure is not tried and logged again at each step.
  targetSamples_ = q.MsaaSamples();
  std::string why;
  if (!impl_->target.Create(impl_->target.Width(), impl_->target.Height(), targetSamples_, &why))
    Log::Error("Frame target: " + why);
  Log::Info(std::string("Graphics quality ") + QualityName(q.chosen) + " (" + QualityName(q.Effective()) + "), " +
            std::to_string(impl_->target.Samples()) + "x MSAA");
}

void Application::PumpEvents() {
  if (!impl_->sdlVideo) return;
#ifdef __EMSCRIPTEN__
  // The width stays 0 until the page has reported its size; until then the window keeps the size
  // it was made with.
  if (webWidth > 0 && impl_->window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    if (w != webWidth || h != webHeight) {
      SDL_SetWindowSize(impl_->window, webWidth, webHeight);
      HandleResize();
    }
  }
#if MR_HAVE_INPUT
  // The press and its release fall in successive pumps, so the game sees the key held for a frame.
  // The release goes first, which lets a second back gesture right after the first count as a new
  // press.
  if (impl_->backDown) Input::Of(*world_).InjectKey(Key::Escape, false);
  impl_->backDown = webBack;
  if (webBack) Input::Of(*world_).InjectKey(Key::Escape, true);
  webBack = false;
#endif
#endif
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // The flag keeps the messages in pairs: a second focus loss without a gain in between
            // sends nothing.
            if (!paused_) {
              paused_ = true;
              world_->SendApplicationPause(true);
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (paused_) {
              paused_ = false;
              world_->SendApplicationPause(false);
            }
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: HandleResize(); break;
          default: break;
        }
        break;
#if MR_HAVE_INPUT
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        // SDL also makes mouse events out of touches. They are dropped here because the finger
        // events below already carry them.
        if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
        int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        // The 1s keep the division valid without a window. Half a point aims at the middle of the
        // clicked point: in a 540x960 window with a 1080x1920 frame, a click at (0, 0) gives x =
        // 0.5 × 1080 / 540 = 1 and y = 1920 - 1 = 1919.
        int ww = 1, wh = 1;
        if (impl_->window) SDL_GetWindowSize(impl_->window, &ww, &wh);
        // Window points, origin top-left -> frame pixels, origin bottom-left.
        Vec2 p{(x + 0.5f) * Screen::Of(*world_).Width() / ww, Screen::Of(*world_).Height() - (y + 0.5f) * Screen::Of(*world_).Height() / wh};
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          impl_->mouseDown = true;
          Input::Of(*world_).InjectPointer(kMouseFingerId, TouchPhase::Began, p);
        } else if (e.type == SDL_MOUSEBUTTONUP) {
          // A release counts only after a press seen here, and motion without the button held is
          // not passed on: the mouse acts like a finger.
          if (impl_->mouseDown) Input::Of(*world_).InjectPointer(kMouseFingerId, TouchPhase::Ended, p);
          impl_->mouseDown = false;
        } else if (impl_->mouseDown) {
          Input::Of(*world_).InjectPointer(kMouseFingerId, TouchPhase::Moved, p);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // The first finger down drives the pointer until it lifts; others are ignored.
        if (e.type == SDL_FINGERDOWN && impl_->finger < 0) impl_->finger = e.tfinger.fingerId;
        if (e.tfinger.fingerId != impl_->finger) break;
        // Frees the pointer for the next finger; this event still goes on to be delivered as
        // Ended.
        if (e.type == SDL_FINGERUP) impl_->finger = -1;
        // SDL gives touches as fractions of the window from the top left, so y is flipped: 0.25 in
        // a frame 960 high becomes 720.
        Vec2 p{e.tfinger.x * Screen::Of(*world_).Width(), (1.0f - e.tfinger.y) * Screen::Of(*world_).Height()};
        TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                        : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
        // The 64-bit id is cut to its low 31 bits, which always makes a non-negative int.
        Input::Of(*world_).InjectPointer(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF), ph, p);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key reaches the game as one press and one release.
        if (e.key.repeat) break;
        int k = MapKey(e.key.keysym.sym);
        if (k >= 0) Input::Of(*world_).InjectKey(k, e.type == SDL_KEYDOWN);
        break;
      }
#endif
      default: break;
    }
  }
}

void Application::SetScreenSize(int w, int h) {
  Screen::Of(*world_).SetSize(w, h);
#if MR_HAVE_UI
#endif
}

bool Application::ShouldStop() {
  // The world's request is copied into `quit_`, which Frame tests and QuitRequested reports.
  if (world_->QuitRequested()) quit_ = true;
  if (quit_) return true;
  // Tested before a step is made, so maxFrames 0 runs none at all.
  if (options_.maxFrames >= 0 && frames_ >= options_.maxFrames) return true;
  // The small tolerance makes up for rounding in the summed steps, which could otherwise cost one
  // step too many.
  if (options_.maxSeconds >= 0 && Time::Of(*world_).Elapsed() - startGameTime_ >= options_.maxSeconds - 1e-9) return true;
  // A game paused for good still ends, by real time.
  return options_.maxSeconds >= 0 && Time::Of(*world_).TimeScale() == 0 &&
         Time::Of(*world_).UnscaledTime() - startRealTime_ >= options_.maxSeconds + 30;
}

void Application::TakeScreenshotWhenDue() {
  if (options_.screenshotAt < 0 || screenshotDone_ || options_.screenshotPath.empty()) return;
  // Game time; a frozen clock (time scale 0) falls back to real time so the run still ends.
  bool due = Time::Of(*world_).Elapsed() - startGameTime_ >= options_.screenshotAt - 1e-9;
  // Also catches a clock that merely runs slowly: with screenshotAt 5, the picture is taken after
  // 35 s of real time at the latest check, whatever the game time is.
  bool stuck = Time::Of(*world_).UnscaledTime() - startRealTime_ >= options_.screenshotAt + 30;
  if (!due && !stuck) return;
  if (!due) Log::Warning("Screenshot: game time stands still; taking it by real time");
  std::string why;
  // Set before the attempt, so a failed save is not repeated; the run ends either way, with exit
  // code 1 on failure.
  screenshotDone_ = true;
  if (SaveScreenshot(options_.screenshotPath, &why)) {
    Log::Info("Screenshot saved to " + options_.screenshotPath);
  } else {
    Log::Error("Screenshot failed: " + why);
    exitCode_ = 1;
  }
  quit_ = true;
}

// A frame's step is drawn when it is the frame's last, and near a screenshot or the play's end, so that
// the picture taken or left is of the moment asked for.
bool Application::DrawsStep(int step, float dt) const {
  // With stepsPerFrame 4, steps 0 to 2 go undrawn and step 3 is drawn; with 1 or less each step
  // is.
  if (step >= std::max(1, options_.stepsPerFrame) - 1) return true;
  // `frames_` does not yet include this step, hence the + 1.
  if (options_.maxFrames >= 0 && frames_ + 1 >= options_.maxFrames) return true;
  const Time& time = Time::Of(*world_);
  // A few steps ahead at the clock's present rate: the game may change the rate within the step.
  const double ahead = time.Elapsed() - startGameTime_ + 4.0 * dt * std::max(1.0f, time.TimeScale());
  if (options_.screenshotAt >= 0 && !screenshotDone_ && ahead >= options_.screenshotAt) return true;
  return options_.maxSeconds >= 0 && ahead >= options_.maxSeconds;
}

bool Application::Frame() {
  if (!world_) return false;
  // Once the quit has been sent, further calls do nothing, so the world is neither stepped nor
  // told again.
  if (quitSent_) return false;
  PumpEvents();
  const int steps = std::max(1, options_.stepsPerFrame);
  float clockDt = 1.0f / 60.0f;
  if (options_.backend == Backend::Windowed) {
    auto now = std::chrono::steady_clock::now();
    clockDt = std::chrono::duration<float>(now - impl_->lastFrame).count();
    impl_->lastFrame = now;
    // The first frame would otherwise count the time since Init. Several steps per frame also use
    // 1/60 s, as each of them would else advance by the whole frame's time.
    if (frames_ == 0 || clockDt <= 0 || options_.fixedStep || steps > 1) clockDt = 1.0f / 60.0f;
  }
  bool drawn = false;
  for (stepInFrame_ = 0; stepInFrame_ < steps && !quit_; ++stepInFrame_) {
    // A limit reached here ends the run without another step and without presenting; the quit
    // message goes out at once.
    if (ShouldStop()) {
      Screen::Of(*world_).SetDrawn(true);
      quitSent_ = true;
      world_->SendApplicationQuit();
      return false;
    }
    float dt = clockDt;
    if (beforeFrame) beforeFrame();
    // Follows beforeFrame, so a quality chosen there already holds for this step, and precedes the
    // drawing that uses the target.
    ApplyQuality();
    // A delta from SetFrameDelta wins over the clock for one step; zero or less counts as not set.
    if (nextDelta_ > 0) dt = nextDelta_;
    nextDelta_ = 0;
    lastDelta_ = dt;
    const bool draws = DrawsStep(stepInFrame_, dt);
    // Has to be known before World::Step, as code running within the step may ask Screen whether
    // it is drawn.
    Screen::Of(*world_).SetDrawn(draws);
    world_->Step(dt);
    ++frames_;
    if (draws && HasGraphics()) {
      drawn = true;
      ++framesDrawn_;
    }
    if (afterFrame) afterFrame();
    // Runs last, when the step's picture is finished. It may set `quit_`, which ends the loop
    // before the next step.
    TakeScreenshotWhenDue();
  }
  // The last step may have been marked undrawn if a quit cut the loop short; this puts the mark
  // back.
  Screen::Of(*world_).SetDrawn(true);
  stepInFrame_ = 0;
  if (drawn && options_.backend == Backend::Offscreen && gl::Loaded()) {
    // Nothing presents an offscreen frame, so nothing would ever make the driver catch up: wait for the
    // previous frame before queueing another, or its queue (and memory) grows without bound.
    if (impl_->lastFrameDone) {
      // Waits at most five seconds (given in nanoseconds) and then goes on regardless. The flush
      // bit sends the fence to the driver, without which the wait might never be met.
      gl::glClientWaitSync(impl_->lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
      gl::glDeleteSync(impl_->lastFrameDone);
    }
    impl_->lastFrameDone = gl::glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  if (drawn && options_.backend == Backend::Windowed && impl_->window && impl_->target.Valid()) {
    int w = 0, h = 0;
    // Asked for anew, because the frame target can be smaller than the window's drawable when
    // maxPixelRatio limits it.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    impl_->target.PresentToWindow(w, h);
    SDL_GL_SwapWindow(impl_->window);
#ifndef __EMSCRIPTEN__  // the browser paces its frame callback itself
    // Hold 60 frames a second even without vsync or on a faster display.
    auto target = impl_->lastFrame + std::chrono::microseconds(16667);
    // Measured from the start of this frame, so drawing and vsync count towards the 16.667 ms. If
    // 10 ms have gone, it sleeps about 6.2 ms, waking half a millisecond early as the sleep may
    // overrun. A negative rest returns at once.
    auto now = std::chrono::steady_clock::now();
    if (now < target) std::this_thread::sleep_for(target - now - std::chrono::microseconds(500));
#endif
  }
#ifdef __EMSCRIPTEN__
  // The profile folder lives in the browser's storage: copy this frame's durable writes there. The last
  // copied save is what survives a closed tab.
  if (Paths::DurableWrites() != impl_->syncedWrites) {
    impl_->syncedWrites = Paths::DurableWrites();
    // One copy runs at a time. A request during a copy only sets mrSyncAgain, so any number of
    // them lead to one more run afterwards. The `false` means from memory to the browser's
    // storage.
    EM_ASM({
      if (typeof IDBFS === 'undefined' || !Module.mrProfileMounted) return;
      if (Module.mrSyncing) { Module.mrSyncAgain = true; return; }
      const run = () => {
        Module.mrSyncing = true;
        FS.syncfs(false, (err) => {
          Module.mrSyncing = false;
          if (err) console.error('profile sync failed', err);
          else Module.mrSynced = (Module.mrSynced || 0) + 1;
          if (Module.mrSyncAgain) { Module.mrSyncAgain = false; run(); }
        });
      };
      run();
    });
  }
#endif
  // A quit raised by an event or within a step gets here after the present, so the last drawn
  // frame is still shown before the world is told.
  if (!quit_) return true;
  quitSent_ = true;
  world_->SendApplicationQuit();
  return false;
}

int Application::Run() {
  while (Frame()) {
  }
  return exitCode_;
}

bool Application::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Headless has no target to read, so it fails here with the outputs untouched.
  if (!HasGraphics() || !impl_->target.Valid()) return false;
  width = impl_->target.Width();
  height = impl_->target.Height();
  return impl_->target.ReadPixels(rgba);
}

bool Application::SaveScreenshot(const std::string& path, std::string* error) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadFrame(rgba, w, h)) {
    if (error) *error = HasGraphics() ? "cannot read the frame" : "no graphics in this backend";
    return false;
  }
  // The cast comes first so that the product is computed in size_t, not int. The loop drops alpha:
  // pixel 2 is read from byte 8 and written to byte 6.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0, j = 0; i < rgb.size(); i += 3, j += 4) {
    rgb[i] = rgba[j];
    rgb[i + 1] = rgba[j + 1];
    rgb[i + 2] = rgba[j + 2];
  }
  return WritePng(path, w, h, 3, rgb, error);
}

// GL objects go first, while the context that owns them exists, then the context, its window and
// SDL's video. Init also calls this after a partial set-up, so each handle is tested before use.
void Application::Shutdown() {
  if (!impl_) return;
  if (impl_->lastFrameDone && gl::Loaded()) {
    gl::glDeleteSync(impl_->lastFrameDone);
    impl_->lastFrameDone = nullptr;
  }
#if MR_HAVE_UI
  if (impl_->context) ui::UiRenderer::Shutdown();
#endif
  if (RenderSystem::Attached()) RenderSystem::Detach();
  impl_->target.Destroy();
  if (impl_->context) {
    RenderSystem::ContextLost();
    SDL_GL_DeleteContext(impl_->context);
    impl_->context = nullptr;
  }
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  impl_->window = nullptr;
  // Quits the same two subsystems that CreateGraphics started, as SDL counts their starts and
  // stops.
  if (impl_->sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  impl_->sdlVideo = false;
}

}  // namespace engine
