#pragma once
// Background music: a loop of notes played by the effects' synth voices, made block by block as it plays,
// so nothing is synthesized before it is heard and a device-less game makes none of it.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SfxSynth.h"

namespace engine::audio {

struct MusicNote {
  int instrument = 0;
  float freq = 440.0f;
  float beat = 0.0f;   // start, in beats from the loop's start
  float beats = -1.0f; // held this long (the instrument's decay follows); negative keeps its own sustain
  float gain = 1.0f;
};

struct MusicScore {
  std::string key;
  float bpm = 100.0f;
  int beats = 64;                   // the loop's length
  std::vector<SfxVoice> instruments;
  std::vector<MusicNote> notes;     // a note that runs past the loop's end sounds on into its start
  float gain = 0.25f;               // of the whole mix

  double SecondsPerBeat() const { return 60.0 / double(bpm); }
  std::size_t FrameOf(double beat) const;
  std::size_t Frames() const { return FrameOf(beats); }
  // Every problem, one a line; empty when it can play.
  std::vector<std::string> Problems() const;
};

// Plays a score round and round without a seam: notes from the end of one turn ring on into the next.
class MusicStream final : public AudioStream {
 public:
  explicit MusicStream(std::shared_ptr<const MusicScore> score);
  void Render(float* out, int frames) override;

 private:
  struct Event {
    std::size_t at;
    SfxVoice voice;
    float gain;
  };
  struct Sounding {
    VoiceRenderer voice;
    float gain;
  };
  std::shared_ptr<const MusicScore> score_;
  std::vector<Event> events_;      // by start
  std::vector<Sounding> sounding_; // by start, with room for the most that ever overlap
  std::size_t frames_ = 0;
  std::size_t next_ = 0;
  std::size_t pos_ = 0;
};

// A looping clip of the score that streams as it plays. Its Samples() (tests, tools) are one turn of the
// loop as it sounds once it has gone round, so the last sample leads into the first.
std::shared_ptr<AudioClip> MusicClip(std::shared_ptr<const MusicScore> score);

}  // namespace engine::audio
