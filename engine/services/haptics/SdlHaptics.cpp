/*
 * Drives a single device, either a haptic device with rumble or, failing that, a game controller.
 * Presets, pulses, vibrations and patterns are all reduced to a strength and a duration and go
 * through Rumble, which picks the device. Until Open() succeeds, and after Close(), both handles
 * are null and playing does nothing.
 */
#include "engine/services/haptics/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <numeric>

namespace engine::services {

struct SdlHaptics::Impl {
  SDL_Haptic* haptic = nullptr;
  SDL_GameController* controller = nullptr;
  // Only the subsystems that Open() managed to start, so that Close() gives back exactly those.
  Uint32 subsystems = 0;
};

SdlHaptics::SdlHaptics() : impl_(std::make_unique<Impl>()) {}

SdlHaptics::~SdlHaptics() { Close(); }

bool SdlHaptics::Open(std::string* error) {
  // Releases what an earlier Open() took, so opening again neither leaks a handle nor starts a
  // subsystem twice without quitting it.
  Close();
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) impl_->subsystems |= SDL_INIT_HAPTIC;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) impl_->subsystems |= SDL_INIT_GAMECONTROLLER;
  // Stops at the first device that supports and initialises rumble; the others tried are closed
  // again.
  for (int i = 0; i < SDL_NumHaptics() && !impl_->haptic; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
      impl_->haptic = h;
    else if (h)
      SDL_HapticClose(h);
  }
  // Controllers are tried only when no haptic device was kept.
  for (int i = 0; i < SDL_NumJoysticks() && !impl_->haptic && !impl_->controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    // A zero-length rumble tells whether the controller can rumble at all.
    if (c && SDL_GameControllerRumble(c, 0, 0, 0) == 0)
      impl_->controller = c;
    else if (c)
      SDL_GameControllerClose(c);
  }
  if (impl_->haptic || impl_->controller) return true;
  if (error) *error = "no haptic device or rumbling controller";
  // Failure still has to give back the subsystems started above.
  Close();
  return false;
}

void SdlHaptics::Close() {
  // Devices are closed before their subsystems quit. Resetting the handles and the mask lets
  // Close() run repeatedly, as it does when the destructor follows an explicit call.
  if (impl_->haptic) SDL_HapticClose(impl_->haptic);
  if (impl_->controller) SDL_GameControllerClose(impl_->controller);
  impl_->haptic = nullptr;
  impl_->controller = nullptr;
  if (impl_->subsystems) SDL_QuitSubSystem(impl_->subsystems);
  impl_->subsystems = 0;
}

bool SdlHaptics::HasVibrator() const { return impl_->haptic || impl_->controller; }

void SdlHaptics::Rumble(float strength, int milliseconds) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  // Must come before the unsigned casts below, where -1 would turn into 4294967295 ms.
  milliseconds = std::max(0, milliseconds);
  if (impl_->haptic) {
    SDL_HapticRumblePlay(impl_->haptic, strength, Uint32(milliseconds));
  } else if (impl_->controller) {
    // Scales to the controller's 16-bit range, the same for both motors: 0.55 gives 36044.
    const auto level = Uint16(strength * 0xFFFF);
    SDL_GameControllerRumble(impl_->controller, level, level, Uint32(milliseconds));
  }
}

// A phone's medium impact is one short, firm tap.
void SdlHaptics::PlayPreset(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::LightImpact: Rumble(0.3f, 15); break;
    case HapticPreset::MediumImpact: Rumble(0.55f, 25); break;
    case HapticPreset::HeavyImpact: Rumble(0.85f, 35); break;
  }
}

// A sharper pulse is shorter; a soft one rings a little longer.
void SdlHaptics::PlayTransient(float intensity, float sharpness) {
  sharpness = std::clamp(sharpness, 0.0f, 1.0f);
  // Sharpness 1 gives 15 ms, 0 gives 50 ms, and 0.5 gives 32 after truncation. Intensity is
  // clamped in Rumble.
  Rumble(intensity, int(15 + 35 * (1.0f - sharpness)));
}

void SdlHaptics::Vibrate(int milliseconds) { Rumble(0.7f, milliseconds); }

// Rumble has no pattern: the on-durations are played as one vibration of their total length.
void SdlHaptics::Vibrate(const std::vector<int>& pattern, int) {
  int on = 0;
  // Patterns begin with an off time, so the odd entries are the on times: {0, 100, 50, 100} plays
  // 200 ms. An empty or one-entry pattern plays nothing.
  for (std::size_t i = 1; i < pattern.size(); i += 2) on += std::max(0, pattern[i]);
  if (on > 0) Rumble(0.7f, on);
}

void SdlHaptics::Cancel() {
  // Rumble uses at most one of the two handles, and with neither open this does nothing.
  if (impl_->haptic) SDL_HapticRumbleStop(impl_->haptic);
  if (impl_->controller) SDL_GameControllerRumble(impl_->controller, 0, 0, 0);
}

}  // namespace engine::services
