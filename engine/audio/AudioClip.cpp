/*
 * Builds clips whose samples are made on demand, measures clips, and writes them as 16-bit WAV
 * data. A deferred clip holds a maker function that the first Samples() runs and then drops. Peak,
 * Rms and ToInt16 go through Samples(), so each of them can trigger that synthesis, and WriteWav
 * does so through ToInt16.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine::audio {

std::shared_ptr<AudioClip> AudioClip::OnDemand(std::string key, std::size_t frames,
                                               std::function<std::vector<float>()> make) {
  auto clip = std::make_shared<AudioClip>();
  clip->key = std::move(key);
  clip->frames_ = frames;
  clip->make_ = std::move(make);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string key, std::size_t frames,
                                               std::function<std::unique_ptr<AudioStream>()> open,
                                               std::function<std::vector<float>()> make) {
  auto clip = OnDemand(std::move(key), frames, std::move(make));
  clip->open_ = std::move(open);
  return clip;
}

const std::vector<float>& AudioClip::Samples() const {
  if (make_) {
    samples = make_();
    // Frames() reports frames_ until make_ is cleared and samples.size() after, so trimming or
    // zero-padding here keeps the length the same across the switch.
    samples.resize(frames_, 0.0f);  // the length was promised
    // Cleared last: if make_ throws, it stays set and a later call tries again.
    make_ = nullptr;
  }
  return samples;
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : Samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  const std::vector<float>& samples = Samples();
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return float(std::sqrt(sum / double(samples.size())));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  const std::vector<float>& samples = Samples();
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamping first keeps the product within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and 1.5
    // is stored as 32767.
    const float s = std::clamp(samples[i], -1.0f, 1.0f);
    out[i] = std::int16_t(std::lrint(s * 32767.0f));
  }
  return out;
}

namespace {

// Shifting writes the low byte first whatever the host's byte order, as WAV needs: 88200 (0x15888)
// goes out as 88 58 01 00.
void PutU32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& b, std::uint16_t v) {
  b.push_back(char(v & 0xff));
  b.push_back(char(v >> 8));
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error) {
  const std::vector<std::int16_t> pcm = clip.ToInt16();
  const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
  std::string b;
  b.reserve(44 + dataBytes);
  b += "RIFF";
  // The RIFF size leaves out its own 8 bytes of tag and length, hence 36 of the 44 header bytes;
  // 44100 samples give 88236.
  PutU32(b, 36 + dataBytes);
  b += "WAVEfmt ";
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, std::uint32_t(clip.sampleRate));
  PutU32(b, std::uint32_t(clip.sampleRate) * 2);
  PutU16(b, 2);
  PutU16(b, 16);
  b += "data";
  PutU32(b, dataBytes);
  for (std::int16_t s : pcm) PutU16(b, std::uint16_t(s));

  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    if (error) *error = "cannot open " + path.string() + " for writing";
    return false;
  }
  f.write(b.data(), std::streamsize(b.size()));
  if (!f) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine::audio
