/*
 * Stores a play's input as JSON lines and feeds it back frame by frame. InputRecorder is opened
 * with a header, then called before each frame; a frame's time step is known only afterwards, so
 * the frame is written on the following call, and Close writes the last one and the total.
 * InputReplayer checks and loads the whole file first, then injects each listed frame's events and
 * sets its step. Both sides count frames from 0 and take an unlisted frame as one without input
 * lasting kStep, so they must keep agreeing on both.
 */
#include "app/Replay.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Application.h"

namespace app {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "merge-rescue-recording";
constexpr int kVersion = 1;
constexpr float kStep = 1.0f / 60.0f;
// What a play reads from its data folder at the start.
constexpr const char* kStartingFiles[] = {"player.quillon", "player.quillon.bak", "prefs.json", "settings.quillon"};

// File bytes need not be valid UTF-8, which JSON strings must be, so they are stored as two
// lower-case digits each. The unsigned loop variable keeps the shift from going negative for bytes
// above 127.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Accepts only what Hex writes: an even length and lower-case digits, so "4a" gives 4 * 16 + 10 =
// 74. After a false return, out may hold the bytes decoded so far.
bool Unhex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  auto val = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = val(hex[i]), lo = val(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::map<std::string, std::string> StartingFiles(const std::string& dataDir) {
  std::map<std::string, std::string> files;
  for (const char* name : kStartingFiles) {
    std::ifstream in(fs::path(dataDir) / name, std::ios::binary);
    // A missing file gets no entry, which keeps it distinct from an empty one, stored as an empty
    // string.
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    files[name] = ss.str();
  }
  return files;
}

bool InputRecorder::Open(const std::string& path, const ReplayHeader& h, std::string* why) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) return Fail(why, "cannot be written");
  json files = json::object();
  for (const auto& [name, bytes] : h.files) files[name] = Hex(bytes);
  json header = {{"format", kFormat}, {"version", kVersion}, {"seed", h.seed},        {"args", h.args},
                 {"backend", h.backend}, {"ads", h.ads},       {"width", h.width},      {"height", h.height},
                 {"clock_start", h.clockStart}, {"files", files}};
  out_ << header.dump() << "\n";
  // Flushed at once so that a failed write of the header shows in the stream state returned below.
  out_.flush();
  return static_cast<bool>(out_);
}

void InputRecorder::Flush(float dt) {
  // Frame -1 is the time before the first frame, with nothing to write. The exact comparison is
  // meant: a step that differs from kStep at all must be stored, as the replay uses kStep for
  // frames it finds no line for.
  if (frame_ < 0 || (events_.empty() && dt == kStep)) return;
  json e = json::array();
  for (const auto& ev : events_)
    e.push_back({ev.key ? 1 : 0, ev.id, static_cast<int>(ev.phase), ev.down ? 1 : 0, ev.position.x, ev.position.y});
  out_ << json::array({frame_, dt, e}).dump() << "\n";
}

void InputRecorder::BeforeFrame(engine::Application& app) {
  if (!out_.is_open()) return;
  Flush(app.LastFrameDelta());  // the frame before, now that its time step is known
  ++frame_;
  events_ = engine::Input::QueuedEvents();
}

void InputRecorder::Close(engine::Application& app) {
  if (!out_.is_open()) return;
  // The last frame has no following BeforeFrame to write it, so its input would be lost without
  // this.
  Flush(app.LastFrameDelta());
  out_ << json({{"frames", app.FramesRun()}}).dump() << "\n";
  out_.close();
}

// On false the outputs may be partly filled, so a caller must not use them.
bool InputReplayer::Read(const std::string& path, ReplayHeader& h, std::vector<Frame>& frames, int64_t& count,
                         std::string* why) {
  std::ifstream in(path);
  if (!in) return Fail(why, "cannot be read");
  std::string line;
  if (!std::getline(in, line)) return Fail(why, "is empty");
  json header = json::parse(line, nullptr, false);
  if (header.is_discarded() || !header.is_object() || header.value("format", "") != kFormat)
    return Fail(why, "is not a recording of a play");
  if (header.value("version", 0) != kVersion)
    return Fail(why, "is a recording of version " + std::to_string(header.value("version", 0)) + "; this game reads " +
                         std::to_string(kVersion));
  try {
    h.seed = header.at("seed").get<uint64_t>();
    h.args = header.at("args").get<std::vector<std::string>>();
    h.backend = header.at("backend").get<std::string>();
    h.ads = header.at("ads").get<std::string>();
    h.width = header.at("width").get<int>();
    h.height = header.at("height").get<int>();
    h.clockStart = header.at("clock_start").get<double>();
    for (const auto& [name, hex] : header.at("files").items()) {
      const bool known = std::find(std::begin(kStartingFiles), std::end(kStartingFiles), name) != std::end(kStartingFiles);
      if (!known || !Unhex(hex.get<std::string>(), h.files[name])) return Fail(why, "has a bad starting file " + name);
    }
  } catch (const json::exception& e) {
    return Fail(why, std::string("has a bad header: ") + e.what());
  }
  count = -1;
  int64_t last = -1;
  for (int lineNo = 2; std::getline(in, line); ++lineNo) {
    json j = json::parse(line, nullptr, false);
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (j.is_object() && j.contains("frames") && j["frames"].is_number_integer()) {
      count = j["frames"].get<int64_t>();
      break;
    }
    if (!j.is_array() || j.size() != 3 || !j[0].is_number_integer() || !j[1].is_number() || !j[2].is_array())
      return Fail(why, where + "not a frame");
    Frame f;
    f.index = j[0].get<int64_t>();
    f.dt = j[1].get<float>();
    // Indices must rise strictly, because the replay walks the list with a single cursor. Gaps are
    // normal: 0 followed by 7 means frames 1 to 6 had no input and the default step.
    if (f.index <= last || !(f.dt > 0 && f.dt <= 1)) return Fail(why, where + "frames out of order or a bad time step");
    last = f.index;
    for (const json& e : j[2]) {
      // The phase is range-checked here because it is cast straight to the enum below.
      if (!e.is_array() || e.size() != 6 || !e[2].is_number_integer() || e[2].get<int>() < 0 || e[2].get<int>() > 4)
        return Fail(why, where + "a bad event");
      f.events.push_back({e[0].get<int>() != 0, e[1].get<int>(), static_cast<engine::TouchPhase>(e[2].get<int>()),
                          e[3].get<int>() != 0, {e[4].get<float>(), e[5].get<float>()}});
    }
    frames.push_back(std::move(f));
  }
  if (count < 0) return Fail(why, "ends before its last line (the play did not end cleanly)");
  // Frames are numbered from 0, so with a count of 600 the highest valid index is 599.
  if (last >= count) return Fail(why, "has frames after its end");
  return true;
}

bool InputReplayer::Load(const std::string& path, std::string* why) {
  return Read(path, header_, frames_, count_, why);
}

void InputReplayer::BeforeFrame(engine::Application& app) {
  // The cursor stays on the next listed frame until frame_ reaches its index, so this must run
  // exactly once per frame; a skipped index would never match again, and all later input would be
  // dropped.
  if (next_ < frames_.size() && frames_[next_].index == frame_) {
    const Frame& f = frames_[next_++];
    for (const auto& e : f.events) {
      if (e.key) engine::Input::InjectKey(e.id, e.down);
      else engine::Input::InjectPointer(e.id, e.phase, e.position);
    }
    app.SetFrameDelta(f.dt);
  } else {
    app.SetFrameDelta(kStep);
  }
  ++frame_;
}

}  // namespace app
