/*
 * Checks the sound library from two sides: the game's own data, loaded from MR_DATA_DIR, and small
 * JSON texts handed straight to LoadJson. The GameSounds tests share one library that is loaded
 * once for the suite and then only read, while the other tests build their own. Each sound can be
 * asked for by key as a definition and as a clip, and the tests compare keys, samples and error
 * texts. The error tests rely on a load failing as a whole: nothing from a refused text may end up
 * in the library.
 */
#include "engine/audio/AudioLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

namespace engine::audio {
namespace {

// The game's sound keys, as the game's constants name them.
const std::vector<std::string> kGameSoundKeys = {
    "Click", "Electric", "Punch", "Punch_2", "MonsterDeath", "CollectMoney", "Throw", "Fight", "MagicCircle",
    "FemaleFalling", "MaleFalling", "Laser", "HeroDeath", "Victory", "Lose", "Hurt", "MonsterHurt", "Push", "Put",
    "Merge", "BuyNewHero", "BuyBtn", "VectorRun", "PreviewNewHero", "ExplosionFirework", "Spin", "Bling", "Poc",
    "Warning", "ZuboballThrow", "CollectZuboball", "Step1", "Step2", "CollectZubomon", "ZuboMasterDie",
    "DictionaryBtnShake", "ThrowSuccess", "ZuboMasterHurt", "ZuboMasterDie2", "RunnerCoinCollect", "PetDie",
    "Throw2", "Throw3", "Crown", "NotCrown", "ShowLosePopup", "OpenChest", "KaChing"};

// Loads the data once for all tests of the suite. A test must leave the library as it found it, or
// the result of the next one depends on the order they run in.
class GameSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    lib_ = new AudioLibrary;
    // lib_ is set before this assertion can return early, so TearDownTestSuite frees the library
    // after a failed load too.
    ASSERT_TRUE(lib_->Load(MR_DATA_DIR)) << lib_->ErrorText();
  }
  static void TearDownTestSuite() {
    delete lib_;
    lib_ = nullptr;
  }
  // Static because SetUpTestSuite runs before any fixture object exists.
  static AudioLibrary* lib_;
};
AudioLibrary* GameSounds::lib_ = nullptr;

TEST_F(GameSounds, KeysAreExactlyTheGameSoundKeys) {
  // Comparing vectors compares order too, so Keys() has to come back sorted by byte value, with
  // "BuyBtn" before "BuyNewHero". A missing, extra or repeated key fails as well.
  std::vector<std::string> expected = kGameSoundKeys;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lib_->Keys(), expected);
}

TEST_F(GameSounds, EveryClipIsAudibleShortAndNeverClips) {
  for (const std::string& key : lib_->Keys()) {
    SCOPED_TRACE(key);
    auto clip = lib_->Find(key);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->key, key);
    EXPECT_EQ(clip->sampleRate, kSampleRate);
    EXPECT_GE(clip->Seconds(), 0.015);
    EXPECT_LE(clip->Seconds(), 2.5);
    EXPECT_LE(clip->Peak(), kMaxPeak);
    // A peak alone proves little: one sample of 0.9 among 999 zeros reaches this bound, yet its
    // RMS is only about 0.03 and fails the next check.
    EXPECT_GE(clip->Peak(), 0.5f);
    EXPECT_GT(clip->Rms(), 0.08f);
    // Looks at each sample, because a peak found by comparisons can pass over a NaN.
    EXPECT_TRUE(std::all_of(clip->Samples().begin(), clip->Samples().end(), [](float s) { return std::isfinite(s); }));
    EXPECT_FALSE(lib_->Definition(key)->about.empty());
  }
}

TEST_F(GameSounds, NoTwoClipsAreAlike) {
  std::set<std::vector<float>> seen;
  // The second member of insert's result is false when an equal vector is already in the set. Only
  // identical samples count as alike, which catches an entry copied to a new key and left
  // unchanged.
  for (const std::string& key : lib_->Keys()) EXPECT_TRUE(seen.insert(lib_->Find(key)->Samples()).second) << key;
}

TEST_F(GameSounds, UnknownKeyFindsNothing) {
  EXPECT_EQ(lib_->Find("click"), nullptr);  // case-sensitive
  EXPECT_EQ(lib_->Find("Nope"), nullptr);
  EXPECT_EQ(lib_->Definition("Nope"), nullptr);
}

TEST(AudioLibrary, ClipsMadeOnFirstPlayAreTheSameClips) {
  AudioLibrary now, later;
  // The mode is chosen before Load, while the library holds no clips yet.
  later.SetSynthesis(AudioLibrary::Synthesis::OnFirstPlay);
  ASSERT_TRUE(now.Load(MR_DATA_DIR));
  ASSERT_TRUE(later.Load(MR_DATA_DIR)) << later.ErrorText();
  for (const std::string& key : now.Keys()) {
    SCOPED_TRACE(key);
    auto clip = later.Find(key);
    ASSERT_TRUE(clip);
    // Ready has to be asked before Samples, since reading the samples is what makes them. Length
    // and volume are compared in between, so they must be known without synthesis.
    EXPECT_FALSE(clip->Ready());
    EXPECT_EQ(clip->Frames(), now.Find(key)->Frames()) << "the length is known before the samples";
    EXPECT_EQ(clip->volume, now.Find(key)->volume);
    EXPECT_EQ(clip->Samples(), now.Find(key)->Samples());
  }
  // Silence is refused without synthesizing.
  EXPECT_FALSE(later.LoadJson(R"({"sounds": {"Hit": {"layers": [{ "gain": 0 }, { "notes": [{"note": "C4", "gain": 0}] }]}}})",
                              "sounds.json"));
  EXPECT_NE(later.ErrorText().find(R"(entry "Hit": field "layers": renders silence)"), std::string::npos);
}

TEST(AudioLibrary, ReloadingGivesTheSameSamples) {
  AudioLibrary a, b;
  ASSERT_TRUE(a.Load(MR_DATA_DIR));
  ASSERT_TRUE(b.Load(MR_DATA_DIR));
  // The floats must match exactly between two separate libraries, so any noise in a sound has to
  // start from the same state on each load.
  for (const std::string& key : a.Keys()) EXPECT_EQ(a.Find(key)->Samples(), b.Find(key)->Samples()) << key;
}

struct BadData {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* json;
  const char* error;  // expected in the error text
};

class AudioLibraryErrors : public ::testing::TestWithParam<BadData> {};

TEST_P(AudioLibraryErrors, NameTheFileTheEntryAndTheField) {
  AudioLibrary lib;
  EXPECT_FALSE(lib.LoadJson(GetParam().json, "sounds.json"));
  // A substring is enough, so a case can leave out the file name, or the end of a message that
  // lists allowed values.
  EXPECT_NE(lib.ErrorText().find(GetParam().error), std::string::npos) << lib.ErrorText();
  EXPECT_EQ(lib.Size(), 0u);
}

// A valid voice, so that a case using it has just the one fault it is about. It is a macro because
// adjacent literals join only at compile time, and it carries no trailing comma: text that follows
// must bring its own.
#define VOICE R"("wave": "square", "freq": 440)"
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioLibraryErrors,
    ::testing::Values(
        BadData{"NegativeAttack", R"({"sounds": {"Hit": {"layers": [{ "attack": -1 }]}}})",
                R"(sounds.json: entry "Hit": field "layers[0].attack": must be a number in [0, 10], got -1)"},
        BadData{"TextForNumber", R"({"sounds": {"Hit": {"layers": [{ "decay": "long" }]}}})",
                R"(entry "Hit": field "layers[0].decay": must be a number)"},
        BadData{"UnknownWave", R"({"sounds": {"Hit": {"layers": [{ "wave": "sawtooth" }]}}})",
                R"(entry "Hit": field "layers[0].wave": must be one of)"},
        BadData{"MisspelledField", R"({"sounds": {"Hit": {"layers": [{ "atack": 0.1 }]}}})",
                R"(entry "Hit": field "layers[0].atack": unknown field)"},
        BadData{"BadNoteName", R"({"sounds": {"Tune": {"layers": [{ )" VOICE
                               R"(, "notes": [{"note": "C5"}, {"note": "H5"}] }]}}})",
                R"(entry "Tune": field "layers[0].notes[1].note": must be a note name)"},
        BadData{"NoteWithoutPitch", R"({"sounds": {"Tune": {"layers": [{ "notes": [{"at": 0.1}] }]}}})",
                R"(entry "Tune": field "layers[0].notes[0].note": missing)"},
        BadData{"NoLayers", R"({"sounds": {"Hit": {"peak": 0.5}}})", R"(entry "Hit": field "layers": missing)"},
        BadData{"EmptyLayers", R"({"sounds": {"Hit": {"layers": []}}})", R"(entry "Hit": field "layers": must be)"},
        BadData{"PeakAboveCeiling", R"({"sounds": {"Hit": {"peak": 1.2, "layers": [{ )" VOICE R"( }]}}})",
                R"(entry "Hit": field "peak": must be a number in (0, 0.98])"},
        BadData{"TooLong", R"({"sounds": {"Hit": {"layers": [{ "sustain": 9, "at": 5 }]}}})",
                R"(entry "Hit": field "layers[0].at": the layer ends after)"},
        BadData{"NoLength", R"({"sounds": {"Hit": {"layers": [{ "sustain": 0, "decay": 0 }]}}})",
                R"(entry "Hit": field "layers[0].sustain": the voice has no length)"},
        BadData{"Silent", R"({"sounds": {"Hit": {"layers": [{ "gain": 0 }]}}})",
                R"(entry "Hit": field "layers": renders silence)"},
        BadData{"RepeatedKey", R"({"sounds": {"Hit": {"layers": [{ }]}, "Hit": {"layers": [{ }]}}})",
                R"(sounds.json: key "Hit" appears twice)"},
        BadData{"NoSounds", R"({"sound": {}})", R"(sounds.json: field "sounds": missing)"},
        BadData{"NotJson", R"({"sounds": {)", R"(sounds.json: not valid JSON)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioLibrary, ReportsEveryProblemAndKeepsWhatItHad) {
  AudioLibrary lib;
  ASSERT_TRUE(lib.LoadJson(R"({"sounds": {"Good": {"layers": [{ "wave": "sine" }]}}})", "sounds.json"))
      << lib.ErrorText();
  // Two entries with one fault each: loading must go on after the first to find the second, and
  // report them in the order of the entries.
  EXPECT_FALSE(lib.LoadJson(R"({"sounds": {"A": {"layers": [{ "freq": 5 }]}, "B": {"volume": 2, "layers": [{}]}}})",
                            "sounds.json"));
  // Fatal on a mismatch, because the next lines index both errors.
  ASSERT_EQ(lib.Errors().size(), 2u) << lib.ErrorText();
  EXPECT_NE(lib.Errors()[0].find(R"(entry "A": field "layers[0].freq")"), std::string::npos);
  EXPECT_NE(lib.Errors()[1].find(R"(entry "B": field "volume")"), std::string::npos);
  EXPECT_TRUE(lib.Find("Good"));  // a bad file does not half-replace a good library
}

TEST(AudioLibrary, MissingFileNamesThePath) {
  AudioLibrary lib;
  EXPECT_FALSE(lib.Load("/nonexistent/dir"));
  EXPECT_NE(lib.ErrorText().find("/nonexistent/dir/sounds.json"), std::string::npos) << lib.ErrorText();
}

TEST(AudioLibrary, NotesAcceptNamesAndHz) {
  AudioLibrary lib;
  ASSERT_TRUE(lib.LoadJson(R"({"sounds": {"T": {"loop": true, "volume": 0.5, "layers": [
      { "wave": "sine", "freq": "A4", "notes": [{"note": "C5", "len": 0.2}, {"note": 300, "at": 0.1, "gain": 0.5}] }]}}})",
                           "sounds.json"))
      << lib.ErrorText();
  const SfxDefinition* d = lib.Definition("T");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->layers[0].notes.size(), 2u);
  // C5 lies three semitones above A4, so 440 * 2^(3/12) = 523.25 Hz. The plain number 300 below is
  // taken as Hz unchanged.
  EXPECT_NEAR(d->layers[0].notes[0].freq, 523.25f, 0.01f);
  EXPECT_FLOAT_EQ(d->layers[0].notes[1].freq, 300.0f);
  EXPECT_FLOAT_EQ(d->layers[0].notes[0].len, 0.2f);
  EXPECT_TRUE(lib.Find("T")->loop);
  EXPECT_FLOAT_EQ(lib.Find("T")->volume, 0.5f);
}

}  // namespace
}  // namespace engine::audio
