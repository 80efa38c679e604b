#pragma once

#include <string>
#include <string_view>

namespace engine::audio {

class Mixer;

// One sound started on the mixer, as a player would hear it.
struct PlayRecord {
  std::string key;     // the clip's key
  std::string source;  // the name of the source that played it
  float volume = 1.0f; // the voice's volume as asked for
  double time = 0.0;   // game time of the play (the mixer's time source)
  bool loop = false;
};

// Where the mixer's output goes. A device backend pulls audio from Mixer::Mix on its own thread;
// a backend that does not (IsDevice() false) gets its audio through Mixer::Advance instead.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Called once by Mixer::Open. Returns false and fills *error if the output cannot start.
  virtual bool Open(Mixer& mixer, std::string* error) = 0;
  // Stops pulling audio; after it returns the backend no longer touches the mixer.
  virtual void Close() = 0;
  virtual bool IsDevice() const = 0;
  virtual std::string_view Name() const = 0;

  // Main thread, after every successful play.
  virtual void OnPlay(const PlayRecord&) {}
  // Main thread, with what Mixer::Advance rendered (mono).
  virtual void OnMixed(const float* /*samples*/, int /*frames*/) {}
  // Whether a device-less backend needs the mixed samples; without, Mixer::Advance only moves the voices on.
  virtual bool WantsSamples() const { return true; }
};

}  // namespace engine::audio
