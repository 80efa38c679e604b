// merge-rescue: the game, its headless runs and its tools.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <iostream>
#include <vector>
#include <string>

#include "app/Balance.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Run.h"
#include "game/core/DailyClock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/services/StudioTools.h"

namespace {

// Turns a command line into one play or one tool's run, and hands back the exit code. The first
// argument can name a tool, which runs before any game option is parsed. Otherwise a replay's
// recorded arguments are merged in first, so that parsing and the cross-option checks see the
// joined line. Then the data folder is settled, filled from the recording or listed for a new one,
// and the authored data is found. Both paths must be set before RunGame, which loads the
// preferences first. Refused options give 2, missing game data 1.
std::string DefaultDataDir() {
#ifdef __EMSCRIPTEN__
  return "/profile";  // the page keeps this folder in the browser's storage
#endif
  char* p = SDL_GetPrefPath("Quillon", "MergeRescue");
  // SDL gives null when it has no such folder; a folder under the current directory is used then.
  // The text is copied before SDL_free releases SDL's own buffer.
  std::string out = p ? p : "./userdata";
  SDL_free(p);
  return out;
}

// The authored data: installed beside the executable (../share/merge-rescue), else the source tree's when run
// where it was built. Empty when neither holds it; `looked` lists where it looked.
std::string FindAuthoredData(const char* argv0, std::string& looked) {
  namespace fs = std::filesystem;
  // Passing an error code keeps the filesystem calls from throwing, so a path that cannot be read
  // counts as a place without data.
  std::error_code ec;
#ifdef MR_WEB_DATA_DIR
  // The page's data is packed beside it and mounted at a fixed folder; the node build reads the tree's.
  (void)argv0;
  // sounds.json marks a folder as the authored data; an empty or unrelated folder of the right
  // name is passed over.
  if (fs::is_regular_file(fs::path(MR_WEB_DATA_DIR) / "sounds.json", ec)) return MR_WEB_DATA_DIR;
  looked = MR_WEB_DATA_DIR;
  return {};
#endif
  // The link gives the real executable even when it was started through PATH or a symbolic link.
  // Where it cannot be read, the path is empty and the folder is taken from argv0 instead.
  const fs::path exe = fs::weakly_canonical(fs::read_symlink("/proc/self/exe", ec), ec);
  const fs::path dir = exe.empty() ? fs::weakly_canonical(argv0, ec).parent_path() : exe.parent_path();
  // An executable in /opt/game/bin gives /opt/game/share/merge-rescue: the ".." is folded away as
  // text, so the folder need not exist yet and the message in `looked` stays readable.
  std::vector<fs::path> candidates{(dir / "../share/merge-rescue").lexically_normal()};
  // An installed copy never falls back to the tree it was built from.
  if (dir == fs::weakly_canonical(MR_BUILD_DIR, ec)) candidates.emplace_back(MR_SOURCE_DATA_DIR);
  for (const fs::path& c : candidates) {
    if (fs::is_regular_file(c / "sounds.json", ec)) return c.string();
    looked += (looked.empty() ? "" : ", ") + c.string();
  }
  return {};
}

// A number option: finite, and at least `min` (or above it when `strict`).
CLI::Validator Number(double min, bool strict) {
  // A CLI11 validator accepts by returning an empty string; other text is the error shown.
  // `strict` decides the bound itself: Number(0, true) refuses 0, as for --seconds, while
  // Number(0, false) takes it, as for --at.
  return CLI::Validator(
      [min, strict](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, so "5s" leaves `end` on the "s" and
        // is refused. It also reads "inf" and "nan", and turns 1e999 into infinity; the finite
        // check refuses those.
        if (text.empty() || *end != '\0' || !std::isfinite(v)) return "expected a finite number, got " + text;
        if (strict ? v <= min : v < min)
          return std::string("must be ") + (strict ? "above " : "at least ") + CLI::detail::to_string(min);
        return {};
      },
      "");
}

// True when `path` can be created or written, without leaving a file behind.
bool Writable(const std::string& path, std::string& why) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    why = "is a folder";
    return false;
  }
  // Noted before the open, because opening for append creates a missing file and the answer would
  // then be yes for every path.
  const bool existed = std::filesystem::exists(path, ec);
  // A FIFO or a device would block the open, or take the output where no file is kept.
  if (existed && !std::filesystem::is_regular_file(path, ec)) {
    why = "not a regular file";
    return false;
  }
  // Append mode tests for write access without cutting an existing file short, so an earlier
  // recording or screenshot keeps its bytes if the command is refused later.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  std::fclose(f);
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

// Options that belong to where a play is shown or kept, not to the play: a replay takes its own.
bool OwnedByTheReplay(const std::string& arg, bool& takesValue) {
  // "--window=540x960" carries its value, so the name is cut at "=" and nothing more is to be
  // skipped. In "--window 540x960" the value is the next argument, and takesValue tells the caller
  // to skip that too.
  const std::string name = arg.substr(0, arg.find('='));
  takesValue = arg.find('=') == std::string::npos;
  // Flags have no value: takesValue goes back to false, or the caller would drop the argument that
  // follows.
  for (const char* flag : {"--headless", "--offscreen"})
    if (arg == flag) {
      takesValue = false;
      return true;
    }
  for (const char* option : {"--window", "--screenshot", "--at", "--data-dir", "--log-level", "--record", "--replay",
                             "--frames", "--seconds", "--stats", "--quality"})
    if (name == option) return true;
  return false;
}

// The recorded play's command line with this one's backend, folder and log options.
bool ReplayArguments(int argc, char** argv, std::vector<std::string>& out, std::string& why) {
  std::string file;
  // Looked for by hand, since the recorded arguments must be in place before the parser runs. Both
  // spellings are known, and the last one given wins.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--replay" && i + 1 < argc) file = argv[i + 1];
    else if (a.rfind("--replay=", 0) == 0) file = a.substr(9);
  }
  // Without a replay `out` stays empty, which main takes as leave to keep its own argv.
  if (file.empty()) return true;
  app::ReplayHeader header;
  std::vector<app::InputReplayer::Frame> frames;
  int64_t count = 0;
  if (!app::InputReplayer::Read(file, header, frames, count, &why)) {
    why = "--replay " + file + ": " + why;
    return false;
  }
  out = {argv[0]};
  // Recorded arguments "--headless --seed 7 --frames 600" come out as "--seed 7": --headless goes
  // alone, --seed and 7 are kept one by one, and --frames takes its 600 along.
  for (size_t i = 0; i < header.args.size(); ++i) {
    bool takesValue = false;
    if (OwnedByTheReplay(header.args[i], takesValue)) {
      if (takesValue) ++i;
      continue;
    }
    out.push_back(header.args[i]);
  }
  // This run's arguments follow whole, --replay included, so the parser still sets opt.replay. The
  // owned options were dropped above so that a --window on both command lines does not reach the
  // parser twice.
  for (int i = 1; i < argc; ++i) out.push_back(argv[i]);
  return true;
}

// Only text for the foot of --help: main picks the commands by hand, so a new one needs a branch
// there as well as a line here.
constexpr const char* kCommands =
    "\nCommands:\n"
    "  profile dump FILE         Print a profile file as JSON\n"
    "  profile write JSON FILE   Write a profile file from JSON\n"
    "  analytics summary FILE... Counts per event and the funnel of levels reached (one file per player)\n"
    "  notifications [--data-dir DIR]  List the scheduled local notifications\n"
    "  balance --levels N --seeds K --out DIR [--jobs J]  The bot plays K seeds of N levels headless;\n"
    "                            writes DIR/balance.json and DIR/balance.html\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "balance") {
    std::error_code ec;
    // The tool is given the path of this very executable; argv[0] made absolute stands in where
    // the link cannot be read.
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) self = std::filesystem::absolute(argv[0], ec).string();
    return app::RunBalance(std::vector<std::string>(argv + 2, argv + argc), self, std::cout, std::cerr);
  }
  // Shifted by one, so the command's name stands where a program's name would and the tool's own
  // arguments follow it.
  if (argc >= 2 && std::string(argv[1]) == "profile") return app::RunProfileCommand(argc - 1, argv + 1);
  if (argc >= 2 && std::string(argv[1]) == "analytics")
    return RunAnalyticsTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  if (argc >= 2 && std::string(argv[1]) == "notifications") {
    CLI::App tool{"Lists the scheduled local notifications"};
    std::string dir;
    tool.add_option("--data-dir", dir, "Persistent data folder");
    try {
      tool.parse(argc - 1, argv + 1);
    } catch (const CLI::ParseError& e) {
      // CLI11 prints the help or the error and gives 0 for --help; its various error codes are all
      // folded into 2, as for the game's own options.
      int code = tool.exit(e);
      return code == 0 ? 0 : 2;
    }
    return ListNotifications(dir.empty() ? DefaultDataDir() : dir, std::cout, std::cerr);
  }

  std::vector<std::string> replayArgs;
  {
    std::string why;
    if (!ReplayArguments(argc, argv, replayArgs, why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 2;
    }
  }
  // These pointers lead into the strings of replayArgs, and argv is read until the data folder is
  // found near the end. Both vectors must outlive that, and replayArgs must not change once the
  // pointers are taken.
  std::vector<char*> replayArgv;
  if (!replayArgs.empty()) {
    for (auto& a : replayArgs) replayArgv.push_back(a.data());
    // argv ends with a null pointer by convention; argc is taken from replayArgs and so does not
    // count it.
    replayArgv.push_back(nullptr);
    argc = static_cast<int>(replayArgs.size());
    argv = replayArgv.data();
  }

  app::Options opt;
  CLI::App cli{"Merge Rescue"};
  cli.add_flag("--headless", opt.headless, "No window; fixed 1/60 s frames as fast as possible");
  cli.add_flag("--offscreen", opt.offscreen, "Render without a display (screenshots)");
  cli.add_flag("--demo", opt.demo, "Show the engine demo scene");
  cli.add_option("--window", opt.window, "Window size WxH")->type_name("WxH")->check(CLI::Validator(
      [](const std::string& s) {
        int w = 0, h = 0;
        char x = 0;
        return std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w >= 64 &&
                       h >= 64 && w <= 8192 && h <= 8192
                   ? std::string()
                   : std::string("expected WxH, e.g. 540x960");
      },
      ""));
  cli.add_option("--frames", opt.frames, "Stop after N frames")->type_name("N")->check(CLI::Range(int64_t{1}, int64_t{1000000000}).description(""));
  cli.add_option("--seconds", opt.seconds, "Stop after S seconds of game time")->type_name("S")->check(Number(0, true));
  cli.add_option("--steps-per-frame", opt.stepsPerFrame,
                 "Fixed 1/60 s game steps per drawn frame: above 1 the game runs N times as fast, each frame's last "
                 "step drawn (a scripted play on a slow renderer)")
      ->type_name("N")
      ->check(CLI::Range(1, 600).description(""));
  cli.add_option("--pixel-ratio", opt.pixelRatio,
                 "Draw at most R pixels per window point: a denser display's frame is drawn coarser and scaled up "
                 "(offscreen, below 1 the image is smaller)")
      ->type_name("R")
      ->check(CLI::Range(0.25, 4.0).description(""));
  cli.add_option("--screenshot", opt.screenshot, "Save a PNG of the frame at --at seconds, then exit")
      ->type_name("FILE");
  cli.add_option("--at", opt.at, "Game time of the screenshot (needs --screenshot)")->type_name("S")->check(Number(0, false));
  cli.add_option("--fight-at", opt.fightAt,
                 "Press fight S s after each board is ready (the run played by the pilot), and the plain claim on "
                 "every end screen")
      ->type_name("S")
      ->check(Number(0, false));
  cli.add_flag("--autorun", opt.autorun, "Let the pilot steer the master through the run");
  cli.add_option("--crash-at", opt.crashAt,
                 "From game time S the pilot steers the master into the next deadly obstacle, once (repeatable; "
                 "turns on --autorun)")
      ->type_name("S")
      ->check(Number(0, false));
  cli.add_flag("--autoplay", opt.autoplay, "Let the player bot play: the run, the board, the battle, the end screens");
  cli.add_option("--levels", opt.levels, "With --autoplay: stop after N levels played")
      ->type_name("N")
      ->check(CLI::Range(1, 1000000).description(""));
  cli.add_option("--stats", opt.stats, "Write one JSON line per level played (with --autoplay)")->type_name("FILE");
  cli.add_option("--press", opt.press, "Press the named button at this game time (repeatable)")
      ->type_name("NAME@S")
      ->check(CLI::Validator(
          [](const std::string& s) {
            // Split at the last "@", just as ParsePresses does later without checking again:
            // "A@B@6" is the button "A@B" at 6 s. "@6" fails for want of a name, and "PauseBtn@"
            // because strtod reads no digits.
            const size_t at = s.rfind('@');
            char* end = nullptr;
            const double t = at == std::string::npos ? -1 : std::strtod(s.c_str() + at + 1, &end);
            return at != std::string::npos && at > 0 && end && *end == 0 && end != s.c_str() + at + 1 &&
                           std::isfinite(t) && t >= 0
                       ? std::string()
                       : std::string("expected NAME@SECONDS, e.g. PauseBtn@6");
          },
          ""));
  cli.add_option("--save-faults", opt.saveFaults, "Make this share (0 to 1) of the profile's saves fail (soak runs)")
      ->type_name("P")
      ->check(CLI::Range(0.0, 1.0).description(""));
  cli.add_option("--record", opt.record, "Write the seed, the command line and every input event to FILE")
      ->type_name("FILE");
  cli.add_option("--replay", opt.replay, "Play a recording again (its command line, its input, frame by frame)")
      ->type_name("FILE");
  cli.add_option("--data-dir", opt.dataDir, "Persistent data folder")->type_name("DIR");
  cli.add_option("--seed", opt.seed, "Random seed")->type_name("N");
  cli.add_option("--now", opt.now, "Local date and time the 24-hour rewards start from")
      ->type_name("YYYY-MM-DDTHH:MM:SS")
      ->check(CLI::Validator(
          [](const std::string& s) {
            return DailyClock::ParseLocal(s) ? std::string() : std::string("expected YYYY-MM-DDTHH:MM:SS, e.g. 2027-01-05T23:59:00");
          },
          ""));
  // The instant and interactive modes are not offered here; RunGame picks them itself from the
  // backend when no mode is given.
  cli.add_option("--ads", opt.ads, "What every shown ad does: watch (to its end), close (at once), fail")
      ->type_name("MODE")
      ->check(CLI::IsMember({"watch", "close", "fail"}).description(""));
  cli.add_option("--quality", opt.quality,
                 "Graphics: low (no MSAA, coarse meshes), high (4x MSAA), auto (low on a software rasterizer)")
      ->type_name("Q")
      ->check(CLI::IsMember({"low", "high", "auto"}).description(""));
  cli.add_option("--log-level", opt.logLevel, "debug, info, warning, error or off")
      ->type_name("LEVEL")
      ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}).description(""));
  cli.set_version_flag("--version", "merge-rescue " MR_VERSION);
  cli.footer(kCommands);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  // For options that are fine one by one but not together; prints the reason and gives main its
  // exit code.
  auto refuse = [](const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 2;
  };
  if (opt.headless && opt.offscreen) return refuse("--headless and --offscreen exclude each other");
  if (!opt.record.empty() && !opt.replay.empty()) return refuse("--record and --replay exclude each other");
  // Tried now, since RunGame opens the recording only after the graphics, sounds and first scene
  // have been set up.
  if (!opt.record.empty()) {
    std::string why;
    if (!Writable(opt.record, why)) return refuse("--record " + opt.record + ": cannot be written: " + why);
  }
  // Asks whether the option was given, not what it holds, so the field's default cannot set this
  // off.
  if (cli.count("--levels") && !opt.autoplay) return refuse("--levels is the bot's: give --autoplay");
  if (!opt.stats.empty() && !opt.autoplay) return refuse("--stats is the bot's: give --autoplay");
  if (opt.autoplay && opt.fightAt >= 0) return refuse("--autoplay and --fight-at exclude each other");
  if (!opt.stats.empty()) {
    std::string why;
    if (!Writable(opt.stats, why)) return refuse("--stats " + opt.stats + ": cannot be written: " + why);
  }
  if (cli.count("--data-dir") && opt.dataDir.empty()) return refuse("--data-dir: the folder's name is empty");
  if (cli.count("--at") && opt.screenshot.empty()) return refuse("--at is the time of a screenshot: give --screenshot FILE");
  if (!opt.screenshot.empty()) {
    // The parser refuses negative times, so a negative one here means --at was not given, and the
    // shot is taken at the start.
    if (opt.at < 0) opt.at = 0;
    // With --seconds 5, --at 10 would never be reached and is refused; --at 5 passes.
    if (opt.seconds > 0 && opt.at > opt.seconds)
      return refuse("--at " + CLI::detail::to_string(opt.at) + " is after the run ends (--seconds " +
                    CLI::detail::to_string(opt.seconds) + ")");
    std::string why;
    if (!Writable(opt.screenshot, why)) return refuse("--screenshot " + opt.screenshot + ": cannot be written: " + why);
  }

  engine::LogLevel level = engine::LogLevel::Info;
  engine::Log::ParseLevel(opt.logLevel, level);
  engine::Log::SetLevel(level);
  std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
  std::error_code ec;
  if (!opt.replay.empty() && opt.dataDir.empty()) {
    // A replay never plays over the player's own profile.
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "merge-rescue-replay-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `tmpl` holds the real folder
    // afterwards.
    if (!::mkdtemp(tmpl.data())) return refuse(std::string("--replay: no folder to play in: ") + std::strerror(errno));
    dataDir = tmpl;
  }
  // A folder that is already there is no error; missing parents are made too.
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot use data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
    return 2;
  }
  // ReplayArguments kept only the command line, so the recording is read again for its starting
  // files. RunGame loads it once more for the input.
  if (!opt.replay.empty()) {
    app::ReplayHeader header;
    std::vector<app::InputReplayer::Frame> frames;
    int64_t count = 0;
    std::string why;
    if (!app::InputReplayer::Read(opt.replay, header, frames, count, &why))
      return refuse("--replay " + opt.replay + ": " + why);
    // A replay never plays over what a play left, a backup included.
    if (const std::string found = app::GameFileIn(dataDir); !found.empty())
      return refuse("--replay: the data folder " + dataDir + " holds the game's files already (" + found + "); give an empty one");
    // Written back byte for byte before RunGame starts, because it loads the preferences first and
    // the profile and preferences must be those the recorded play began with.
    for (const auto& [name, bytes] : header.files) {
      std::ofstream f(std::filesystem::path(dataDir) / name, std::ios::binary | std::ios::trunc);
      f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!f) return refuse("--replay: cannot write " + name + " in " + dataDir);
    }
    std::fprintf(stderr, "Replaying %s in %s\n", opt.replay.c_str(), dataDir.c_str());
  }
  if (!opt.record.empty()) {
    // The recording keeps the command line without --record and its file, in either spelling:
    // "--record a.json --seed 7" is kept as "--seed 7".
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (a == "--record") {
        ++i;
        continue;
      }
      if (a.rfind("--record=", 0) == 0) continue;
      opt.args.push_back(a);
    }
    // Taken before RunGame, while the folder still holds what the play starts from; its saves
    // would change these files.
    opt.startFiles = app::StartingFiles(dataDir);
  }
  engine::Paths::SetPersistentDataPath(dataDir);
  std::string looked;
  const std::string data = FindAuthoredData(argv[0], looked);
  if (data.empty()) {
    std::fprintf(stderr, "merge-rescue: the game's data was not found; looked in %s\n", looked.c_str());
    return 1;
  }
  engine::Paths::SetDataPath(data);
  return app::RunGame(opt);
}
