/*
 * Records the input of a play as lines of JSON and feeds it back frame by frame. The first line is
 * a header with the seed, arguments, screen and starting files; then come the frames that differ
 * from the ordinary, and last the number of frames run. The recorder holds one frame back, because
 * its time step is known only when the next frame is about to start. The replayer checks the whole
 * file while loading, then counts frames itself and uses the default step wherever the recording
 * has no line.
 */
#include "app/Replay.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/platform/Application.h"

namespace app {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "merge-rescue-recording";
// 2: presses are taps where the button is, and drags steer by a share of the screen; a play recorded
// before replays differently, so it is refused.
constexpr int kVersion = 2;
// Shared by both sides: the recorder leaves out quiet frames of exactly this step, and the
// replayer fills the gaps with it.
constexpr float kStep = 1.0f / 60.0f;
// What a play reads from its data folder at the start.
constexpr const char* kStartingFiles[] = {"player.quillon", "player.quillon.bak", "prefs.json", "settings.quillon"};

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The bytes must be unsigned: with a signed char, 0xe9 would shift to a negative index instead
  // of giving "e9".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Takes only the lower-case digits that Hex writes: "e9" is 14 * 16 + 9 = 233. An odd length or
// another character returns false, and out may then hold the bytes decoded so far.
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

// Returns false so that callers can store the reason and leave in one statement; why may be null.
bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::map<std::string, std::string> StartingFiles(const std::string& dataDir) {
  std::map<std::string, std::string> files;
  for (const char* name : kStartingFiles) {
    std::string bytes;
    // A file that cannot be read is simply left out of the map, as on a first start with an empty
    // folder.
    if (engine::ReadRegularFile((fs::path(dataDir) / name).string(), bytes) == 0) files[name] = std::move(bytes);
  }
  return files;
}

std::string GameFileIn(const std::string& dataDir) {
  // What the game keeps in its data folder, with the temporary and set-aside copies of its saves.
  static constexpr const char* kNames[] = {"player.quillon", "prefs.json", "settings.quillon", "notifications.json",
                                           "analytics.jsonl", "attribution_id", "ads.json", "sprite-atlas.cache"};
  std::error_code ec;
  // The error_code forms make a missing or unreadable folder end the loop, and so return an empty
  // name, instead of throwing.
  for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Matches by beginning, so "player.quillon.bak" is found through "player.quillon". The first
    // match in directory order is returned, and that order is not fixed.
    for (const char* game : kNames)
      if (name.rfind(game, 0) == 0) return name;
  }
  return {};
}

bool InputRecorder::Open(const std::string& path, const ReplayHeader& h, std::string* why) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) return Fail(why, "cannot be written");
  json files = json::object();
  // Saves can hold any bytes, but dump() throws on text that is not valid UTF-8, so the contents
  // go in as hex.
  for (const auto& [name, bytes] : h.files) files[name] = Hex(bytes);
  json header = {{"format", kFormat}, {"version", kVersion}, {"seed", h.seed},        {"args", h.args},
                 {"backend", h.backend}, {"ads", h.ads},       {"width", h.width},      {"height", h.height},
                 {"clock_start", h.clockStart}, {"files", files}};
  out_ << header.dump() << "\n";
  // Pushes the header out now, so that a failed write shows in the stream state returned below.
  out_.flush();
  return static_cast<bool>(out_);
}

void InputRecorder::Flush(float dt) {
  // Nothing is written before the first frame, nor for a frame without events at the default step.
  // A quiet frame with any other step still needs its line, or the replay would run it at kStep.
  if (frame_ < 0 || (events_.empty() && dt == kStep)) return;
  json e = json::array();
  for (const auto& ev : events_)
    e.push_back({ev.key ? 1 : 0, ev.id, static_cast<int>(ev.phase), ev.down ? 1 : 0, ev.position.x, ev.position.y});
  out_ << json::array({frame_, dt, e}).dump() << "\n";
}

void InputRecorder::BeforeFrame(engine::Application& app) {
  if (!out_.is_open()) return;
  // Must come before the two lines below: it writes the old events_ under the old frame_.
  Flush(app.LastFrameDelta());  // the frame before, now that its time step is known
  ++frame_;
  events_ = engine::Input::Of(*app.world()).QueuedEvents();
}

// The last frame has no successor to flush it, so that happens here. The closing line with the
// frame count is what Read takes as proof of a clean end. A second call finds the stream closed
// and does nothing.
void InputRecorder::Close(engine::Application& app) {
  if (!out_.is_open()) return;
  Flush(app.LastFrameDelta());
  out_ << json({{"frames", app.FramesRun()}}).dump() << "\n";
  out_.close();
}

namespace {

bool IsInteger(const json& v, int64_t lo, int64_t hi) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(hi);
  return v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

bool IsNumber(const json& v, double lo, double hi) {
  return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
}

// The header's fields with the limits the command line sets, so a bad value is named instead of thrown.
std::string CheckHeader(const json& h) {
  // Looks before indexing, because operator[] on a const json with a missing key is undefined.
  auto field = [&h](const char* key) -> const json* { return h.contains(key) ? &h[key] : nullptr; };
  const json* seed = field("seed");
  // The parser stores non-negative integers as unsigned, so seeds above the signed 64-bit range
  // pass too; the signed test is there for the negative ones.
  if (!seed || !seed->is_number_integer() || (!seed->is_number_unsigned() && seed->get<int64_t>() < 0))
    return "seed: expected a whole number of at least 0";
  const json* args = field("args");
  if (!args || !args->is_array() || !std::all_of(args->begin(), args->end(), [](const json& a) { return a.is_string(); }))
    return "args: expected a list of texts";
  const json* backend = field("backend");
  if (!backend || !backend->is_string() ||
      (*backend != "headless" && *backend != "offscreen" && *backend != "window"))
    return "backend: expected headless, offscreen or window";
  const json* ads = field("ads");
  if (!ads || !ads->is_string()) return "ads: expected a text";
  for (const char* key : {"width", "height"}) {
    const json* v = field(key);
    if (!v || !(IsInteger(*v, 64, 8192) || IsInteger(*v, 0, 0))) return std::string(key) + ": expected 0 or 64 to 8192";
  }
  // Year 1 to year 9999, as --now takes it.
  const json* clock = field("clock_start");
  if (!clock || !IsNumber(*clock, -62135596800.0, 253402300799.0))
    return "clock_start: expected seconds since 1970 between the years 1 and 9999";
  const json* files = field("files");
  if (!files || !files->is_object()) return "files: expected an object";
  // An empty text means that no field was refused.
  return {};
}

constexpr int64_t kMaxFrames = 1000000000;  // as --frames

}  // namespace

// Checks from the outside in: file, format, version, header fields, then each frame. A false
// return can leave h and frames partly filled, so they are of use only after true.
bool InputReplayer::Read(const std::string& path, ReplayHeader& h, std::vector<Frame>& frames, int64_t& count,
                         std::string* why) {
  std::string content;
  if (const int rc = engine::ReadRegularFile(path, content))
    return Fail(why, "cannot be read: " + engine::DescribeFileError(rc));
  std::istringstream in(content);
  std::string line;
  if (!std::getline(in, line)) return Fail(why, "is empty");
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // turns into a reason.
  json header = json::parse(line, nullptr, false);
  if (header.is_discarded() || !header.is_object() || !header.contains("format") || header["format"] != kFormat)
    return Fail(why, "is not a recording of a play");
  if (!header.contains("version") || !header["version"].is_number_integer())
    return Fail(why, "has a bad header: version: expected a whole number");
  // Tested before the other fields, so a recording of another version is refused by its version
  // and not by some field that differs.
  if (header["version"] != kVersion)
    return Fail(why, "is a recording of version " + header["version"].dump() + "; this game reads " +
                         std::to_string(kVersion));
  if (std::string bad = CheckHeader(header); !bad.empty()) return Fail(why, "has a bad header: " + bad);
  h.seed = header["seed"].get<uint64_t>();
  h.args = header["args"].get<std::vector<std::string>>();
  h.backend = header["backend"].get<std::string>();
  h.ads = header["ads"].get<std::string>();
  h.width = header["width"].get<int>();
  h.height = header["height"].get<int>();
  h.clockStart = header["clock_start"].get<double>();
  for (const auto& [name, hex] : header["files"].items()) {
    // Only names that StartingFiles can produce are accepted.
    const bool known = std::find(std::begin(kStartingFiles), std::end(kStartingFiles), name) != std::end(kStartingFiles);
    if (!known || !hex.is_string() || !Unhex(hex.get<std::string>(), h.files[name]))
      return Fail(why, "has a bad starting file " + name);
  }
  // Stays -1 until the closing line is found, which is how a cut-off recording is told apart
  // below.
  count = -1;
  int64_t last = -1;
  for (int lineNo = 2; std::getline(in, line); ++lineNo) {
    json j = json::parse(line, nullptr, false);
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    // Frames are arrays, so an object with "frames" can only be the closing line. Whatever follows
    // it is not read.
    if (j.is_object() && j.contains("frames")) {
      if (!IsInteger(j["frames"], 1, kMaxFrames))
        return Fail(why, where + "a bad frame count (expected 1 to " + std::to_string(kMaxFrames) + ")");
      count = j["frames"].get<int64_t>();
      break;
    }
    if (!j.is_array() || j.size() != 3 || !IsInteger(j[0], 0, kMaxFrames) || !j[1].is_number() || !j[2].is_array())
      return Fail(why, where + "not a frame");
    Frame f;
    f.index = j[0].get<int64_t>();
    f.dt = j[1].get<float>();
    // Indices must rise strictly: BeforeFrame walks the list once and would wait forever at an
    // entry whose frame has passed. Gaps are fine and mean default frames.
    if (f.index <= last || !(f.dt > 0 && f.dt <= 1)) return Fail(why, where + "frames out of order or a bad time step");
    last = f.index;
    constexpr int kMaxId = std::numeric_limits<int>::max();
    for (const json& e : j[2]) {
      // [key, id, phase, down, x, y]
      if (!e.is_array() || e.size() != 6 || !IsInteger(e[0], 0, 1) || !IsInteger(e[1], -kMaxId, kMaxId) ||
          !IsInteger(e[2], 0, 4) || !IsInteger(e[3], 0, 1) || !IsNumber(e[4], -1e6, 1e6) || !IsNumber(e[5], -1e6, 1e6))
        return Fail(why, where + "a bad event");
      // Same order as Flush writes: key, id, phase, down, x, y. The range checks above come first,
      // so the casts to int and TouchPhase get whole numbers.
      f.events.push_back({e[0].get<int>() != 0, e[1].get<int>(), static_cast<engine::TouchPhase>(e[2].get<int>()),
                          e[3].get<int>() != 0, {e[4].get<float>(), e[5].get<float>()}});
    }
    frames.push_back(std::move(f));
  }
  if (count < 0) return Fail(why, "ends before its last line (the play did not end cleanly)");
  // Indices start at 0, so a play of 600 frames may have 599 as its last index, not 600.
  if (last >= count) return Fail(why, "has frames after its end");
  return true;
}

// Read appends to frames_ without clearing it, so use one replayer per recording.
bool InputReplayer::Load(const std::string& path, std::string* why) {
  return Read(path, header_, frames_, count_, why);
}

// Call exactly once before each frame, since frame_ is counted here and not taken from the
// application.
void InputReplayer::BeforeFrame(engine::Application& app) {
  // With lines for frames 0 and 3 only, next_ rests on the second entry during frames 1 and 2,
  // which run without input at kStep.
  if (next_ < frames_.size() && frames_[next_].index == frame_) {
    const Frame& f = frames_[next_++];
    for (const auto& e : f.events) {
      // A key needs only its id and whether it is down; the phase and position matter for
      // pointers.
      if (e.key) engine::Input::Of(*app.world()).InjectKey(e.id, e.down);
      else engine::Input::Of(*app.world()).InjectPointer(e.id, e.phase, e.position);
    }
    // Set before the frame runs, so it advances by the recorded step and not by the real clock.
    app.SetFrameDelta(f.dt);
  } else {
    app.SetFrameDelta(kStep);
  }
  ++frame_;
}

}  // namespace app
