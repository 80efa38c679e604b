#pragma once
// The background loop of each map theme, composed here and synthesized as it plays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Music.h"

namespace ThemeMusic {

// One key per map theme, in the maps' order: meadow, desert, snow, volcano, jungle.
const std::vector<std::string>& Keys();
// Null for an unknown key. Each score is composed once.
std::shared_ptr<const engine::audio::MusicScore> Score(std::string_view key);
// A looping, streamed clip of the score; null for an unknown key.
std::shared_ptr<const engine::audio::AudioClip> Clip(std::string_view key);

}  // namespace ThemeMusic
