/*
 * Logs sounds and haptics instead of playing them, so Count can tell how often a key was
 * requested.
 */
#pragma once
#include <string>
#include <vector>

#include "game/core/Feedback.h"

class RecordingFeedback : public Feedback {
 public:
  struct Sound {
    std::string key;
    float volumeScale;
  };
  /* The key is copied because a string_view may not outlive the call. */
  void PlaySound(std::string_view key, float volumeScale) override { sounds.push_back({std::string(key), volumeScale}); }
  void PlayHaptic(Haptic kind) override { haptics.push_back(kind); }
  int Count(std::string_view key) const {
    int n = 0;
    for (const auto& s : sounds) n += s.key == key;
    return n;
  }

  std::vector<Sound> sounds;
  std::vector<Haptic> haptics;
};
