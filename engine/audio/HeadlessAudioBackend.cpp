/*
 * Keeps running statistics of the mixed output and answers queries about the recorded plays. The
 * peak and the frame total build up over successive OnMixed calls until Clear resets them along
 * with the play list.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

void HeadlessAudioBackend::OnMixed(const float* samples, int frames) {
  for (int i = 0; i < frames; ++i) outputPeak_ = std::max(outputPeak_, std::fabs(samples[i]));
  framesMixed_ += frames;
}

// An empty source matches plays from every source.
std::size_t HeadlessAudioBackend::Count(std::string_view key, std::string_view source) const {
  return std::size_t(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& r) {
    return r.key == key && (source.empty() || r.source == source);
  }));
}

void HeadlessAudioBackend::Clear() {
  plays_.clear();
  outputPeak_ = 0.0f;
  framesMixed_ = 0;
}

}  // namespace engine::audio
