// Each map's background loop as a player hears it: its length, its seam, and how far under the effects it sits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"
#include "game/feedback/MusicPlayer.h"
#include "game/feedback/ThemeMusic.h"

namespace {

TEST(ThemeMusic, EachMapHasItsOwnSeamlessLoopWellUnderTheEffects) {
  engine::audio::AudioLibrary effects;
  ASSERT_TRUE(effects.Load(MR_DATA_DIR)) << effects.ErrorText();
  std::vector<float> effectRms;
  for (const std::string& key : effects.Keys()) effectRms.push_back(effects.Find(key)->Rms());
  std::sort(effectRms.begin(), effectRms.end());
  // After sorting, the first entry is the quietest. With an even number of effects the median is
  // the upper of the two middle values, for example index 2 of 4.
  const float quietestEffect = effectRms.front(), medianEffect = effectRms[effectRms.size() / 2];

  ASSERT_EQ(ThemeMusic::Keys().size(), 5u);
  std::set<float> tempos;
  for (const std::string& key : ThemeMusic::Keys()) {
    SCOPED_TRACE(key);
    auto score = ThemeMusic::Score(key);
    ASSERT_TRUE(score);
    EXPECT_TRUE(score->Problems().empty()) << score->Problems().front();
    tempos.insert(score->bpm);
    auto clip = ThemeMusic::Clip(key);
    ASSERT_TRUE(clip && clip->IsStreamed() && clip->loop);
    EXPECT_EQ(clip->key, key);
    EXPECT_GE(clip->Seconds(), 20.0);
    EXPECT_LE(clip->Seconds(), 40.0);
    // Has to come before Samples(), Rms() and Peak(), which need the sound itself and so cause it
    // to be made.
    EXPECT_FALSE(clip->Ready()) << "nothing made before it is heard";

    const std::vector<float>& s = clip->Samples();
    ASSERT_EQ(s.size(), clip->Frames());
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // When the loop repeats, the last sample is followed by the first. That jump is measured
    // against the clip's own largest step between neighbours, not against a fixed number.
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.25f * largestStep) << "a step where the loop comes round";

    // As played: quiet, with room to spare, and never near clipping even under a loud effect.
    const float rms = clip->Rms() * MusicPlayer::kVolume, peak = clip->Peak() * MusicPlayer::kVolume;
    EXPECT_GT(rms, 0.02f) << "audible";
    // A ratio of 4 in RMS is 20 * log10(4), about 12 dB; the 2.5 below is about 8 dB.
    EXPECT_LT(rms, medianEffect / 4.0f) << "at least 12 dB under the median effect";
    EXPECT_LT(rms, quietestEffect / 2.5f) << "well under even the quietest effect";
    EXPECT_LT(peak, 0.4f);
  }
  // A set keeps equal values once, so two maps with the same tempo would leave fewer than 5.
  EXPECT_EQ(tempos.size(), 5u) << "each map its own tempo";
  EXPECT_EQ(ThemeMusic::Clip("MusicMoon"), nullptr);
}

}  // namespace
