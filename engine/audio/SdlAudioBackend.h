#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// The default SDL2 audio device (stereo float at 44.1 kHz; SDL converts if the device differs).
// SDL_AUDIODRIVER chooses the driver as usual ("dummy" runs without a sound card).
class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;

  bool Open(Mixer& mixer, std::string* error) override;
  void Close() override;
  bool IsDevice() const override { return true; }
  std::string_view Name() const override { return "sdl"; }

  // The driver SDL picked, once open.
  std::string DriverName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::audio
