/*
 * Feeds a Mixer's output to the default SDL audio device. Open starts the audio subsystem and a
 * device whose callback pulls samples from the mixer on SDL's audio thread; Close undoes both and
 * may be called repeatedly. The mixer is held by plain pointer, so it must outlive the open
 * device.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine::audio {

struct SdlAudioBackend::Impl {
  Mixer* mixer = nullptr;
  SDL_AudioDeviceID device = 0;
  int channels = 2;
  bool subsystem = false;

  static void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(user);
    // len counts bytes: 4096 bytes of stereo float give 4096 / 4 / 2 = 512 frames.
    const int frames = len / int(sizeof(float)) / self->channels;
    self->mixer->Mix(reinterpret_cast<float*>(stream), frames, self->channels);
  }
};

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_unique<Impl>()) {}

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open(Mixer& mixer, std::string* error) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio init failed: ") + SDL_GetError();
    return false;
  }
  impl_->subsystem = true;
  impl_->mixer = &mixer;

  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 12 ms: taps must feel immediate
  want.callback = &Impl::Callback;
  want.userdata = impl_.get();
  SDL_AudioSpec have{};
  impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (impl_->device == 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    Close();
    return false;
  }
  impl_->channels = have.channels > 0 ? have.channels : 2;
  // SDL opens devices paused, so the callback cannot run before channels holds the count the
  // device really got.
  SDL_PauseAudioDevice(impl_->device, 0);
  return true;
}

void SdlAudioBackend::Close() {
  // The device goes first: its callback dereferences mixer, which may be cleared only once no
  // callback can run.
  if (impl_->device != 0) {
    SDL_CloseAudioDevice(impl_->device);  // waits for a running callback
    impl_->device = 0;
  }
  if (impl_->subsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->subsystem = false;
  }
  impl_->mixer = nullptr;
}

std::string SdlAudioBackend::DriverName() const {
  const char* name = impl_->device != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

}  // namespace engine::audio
