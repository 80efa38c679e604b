#pragma once
// --record FILE / --replay FILE. A recording is JSON lines: a header (format, seed, the command line, the
// backend it was played in, its ad mode and screen size, the wall clock at the start, the profile and
// preferences it started from), then one line per frame that had input or a time step other than 1/60 s:
// [frame, dt, [[key, id, phase, down, x, y], ...]], and a last line {"frames": N}.
// A replay starts from the same files, feeds the same events at the same frames with the same time steps,
// behaves as the recorded backend wherever that changes play, and stops after the same number of frames.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
class Application;
}

namespace app {

struct ReplayHeader {
  uint64_t seed = 1;
  std::vector<std::string> args;  // the recorded command line, without the program's name
  std::string backend;            // "window", "headless" or "offscreen"
  std::string ads;                // the ad mode the play had
  int width = 0, height = 0;
  double clockStart = 0;          // seconds since 1970 at the first frame
  std::map<std::string, std::string> files;  // data-folder file name -> its bytes at the start
};

// The first of the game's own files (a profile, its backup, preferences, service files) found in dataDir, or "".
std::string GameFileIn(const std::string& dataDir);

// The data-folder files a play starts from.
std::map<std::string, std::string> StartingFiles(const std::string& dataDir);

class InputRecorder {
 public:
  // False, saying why, when the file cannot be written.
  bool Open(const std::string& path, const ReplayHeader& header, std::string* why);
  // Once per frame, from beforeFrame.
  void BeforeFrame(engine::Application& app);
  void Close(engine::Application& app);

 private:
  void Flush(float dt);
  std::ofstream out_;
  int64_t frame_ = -1;
  std::vector<engine::InputEvent> events_;
};

class InputReplayer {
 public:
  struct Frame {
    int64_t index = 0;
    float dt = 0;
    std::vector<engine::InputEvent> events;
  };
  // Reads a whole recording; false, saying why, when it is not one.
  static bool Read(const std::string& path, ReplayHeader& header, std::vector<Frame>& frames, int64_t& count,
                   std::string* why);
  bool Load(const std::string& path, std::string* why);
  const ReplayHeader& Header() const { return header_; }
  int64_t FrameCount() const { return count_; }
  void BeforeFrame(engine::Application& app);

 private:
  ReplayHeader header_;
  std::vector<Frame> frames_;
  size_t next_ = 0;
  int64_t frame_ = 0;
  int64_t count_ = 0;
};

}  // namespace app
