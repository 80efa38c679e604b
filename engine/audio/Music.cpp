/*
 * Plays a score as an endless loop of synth voices, rendered block by block. The stream's
 * constructor turns each note whose instrument exists into an event sorted by start frame.
 * Render() then moves the loop position from event to event, adds the sounding notes into the
 * output and wraps at the end without cutting them off. The list of sounding notes gets its full
 * room up front, because Render() never grows it.
 */
#include "engine/audio/Music.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

// The instrument index must already be checked, as both callers do. A held length includes the
// attack: at 120 bpm, one beat with a 0.1 s attack leaves 0.4 s of sustain.
SfxVoice NoteVoice(const MusicScore& score, const MusicNote& note) {
  SfxVoice v = score.instruments[std::size_t(note.instrument)];
  v.freq = note.freq;
  if (note.beats >= 0.0f) v.sustain = std::max(0.0f, float(note.beats * score.SecondsPerBeat()) - v.attack);
  return v;
}

}  // namespace

std::size_t MusicScore::FrameOf(double beat) const {
  return std::size_t(std::llround(beat * SecondsPerBeat() * kSampleRate));
}

std::vector<std::string> MusicScore::Problems() const {
  std::vector<std::string> out;
  const std::string where = "music \"" + key + "\": ";
  if (!(bpm >= 20.0f && bpm <= 300.0f)) out.push_back(where + "tempo must be 20 to 300 beats a minute");
  if (beats <= 0) out.push_back(where + "the loop has no length");
  if (!(gain > 0.0f && gain <= 1.0f)) out.push_back(where + "gain must be in (0, 1]");
  for (std::size_t i = 0; i < instruments.size(); ++i) {
    // A phaser's delay line would be allocated on the audio thread.
    if (instruments[i].phaserOffset != 0.0f || instruments[i].phaserSweep != 0.0f)
      out.push_back(where + "instrument " + std::to_string(i) + " has a phaser");
  }
  // The note checks below divide by the tempo and compare with the loop's length, so they need
  // both to be valid.
  if (!out.empty()) return out;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const MusicNote& n = notes[i];
    const std::string note = where + "note " + std::to_string(i) + ": ";
    if (n.instrument < 0 || std::size_t(n.instrument) >= instruments.size()) {
      out.push_back(note + "no instrument " + std::to_string(n.instrument));
      continue;
    }
    if (!(n.beat >= 0.0f && n.beat < float(beats))) out.push_back(note + "starts outside the loop");
    if (!(n.freq >= 20.0f && n.freq <= 20000.0f)) out.push_back(note + "pitch must be 20 to 20000 Hz");
    // A note shorter than the loop has ended before its next start, so it never overlaps itself.
    // The count in MusicStream's constructor relies on this.
    if (std::size_t(VoiceFrames(NoteVoice(*this, n))) >= Frames())
      out.push_back(note + "lasts longer than the loop");
  }
  return out;
}

MusicStream::MusicStream(std::shared_ptr<const MusicScore> score) : score_(std::move(score)) {
  const MusicScore& s = *score_;
  frames_ = s.Frames();
  events_.reserve(s.notes.size());
  for (const MusicNote& n : s.notes) {
    if (n.instrument < 0 || std::size_t(n.instrument) >= s.instruments.size()) continue;  // see Problems()
    events_.push_back({s.FrameOf(n.beat), NoteVoice(s, n), n.gain * s.gain});
  }
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  if (frames_ == 0) return;
  // The most notes that ever sound at once, counting those that ring on past the loop's end.
  std::vector<std::size_t> lengths;
  lengths.reserve(events_.size());
  for (const Event& e : events_) lengths.push_back(std::size_t(VoiceFrames(e.voice)));
  std::size_t most = 0;
  for (const Event& e : events_) {
    std::size_t overlap = 0;
    // Time since the other note last started, counted round the loop. In a loop of 1000 frames, a
    // note at 900 lasting 200 still sounds at 50: (50 + 1000 - 900) % 1000 = 150 < 200.
    for (std::size_t o = 0; o < events_.size(); ++o) overlap += (e.at + frames_ - events_[o].at) % frames_ < lengths[o];
    most = std::max(most, overlap);
  }
  sounding_.reserve(most + 1);
}

void MusicStream::Render(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  if (frames_ == 0) return;
  int done = 0;
  while (done < frames) {
    while (next_ < events_.size() && events_[next_].at == pos_) {
      const Event& e = events_[next_++];
      // Growing the list would allocate on the audio thread, so a note beyond the reserved room is
      // dropped.
      if (sounding_.size() < sounding_.capacity()) sounding_.push_back({VoiceRenderer(e.voice), e.gain});
    }
    // A chunk stops at the next start or the loop's end, so pos_ lands exactly on each event and
    // the equality test above can't step over one.
    const std::size_t until = next_ < events_.size() ? events_[next_].at : frames_;
    const int chunk = int(std::min<std::size_t>(std::size_t(frames - done), until - pos_));
    for (Sounding& s : sounding_) s.voice.Add(out + done, chunk, s.gain);
    std::erase_if(sounding_, [](const Sounding& s) { return s.voice.Done(); });
    done += chunk;
    pos_ += std::size_t(chunk);
    // sounding_ is left alone here: its notes ring on into the next turn.
    if (pos_ >= frames_) {
      pos_ = 0;
      next_ = 0;
    }
  }
}

std::shared_ptr<AudioClip> MusicClip(std::shared_ptr<const MusicScore> score) {
  const std::size_t frames = score->Frames();
  auto clip = AudioClip::Streamed(
      score->key, frames, [score] { return std::make_unique<MusicStream>(score); },
      [score, frames] {
        // The second turn: the first starts without the tails the end leaves ringing.
        MusicStream stream(score);
        std::vector<float> turn(frames);
        stream.Render(turn.data(), int(frames));
        stream.Render(turn.data(), int(frames));
        return turn;
      });
  clip->loop = true;
  return clip;
}

}  // namespace engine::audio
