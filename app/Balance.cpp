/*
 * Runs a bot over several seeds in parallel worker processes and turns their results into a JSON
 * file and an HTML page with charts. RunBalance starts the program again once per seed, up to the
 * job limit, and polls for finished workers. Each worker writes its rows to its own stats file,
 * and those files are the only way results come back, so they are read after the last worker has
 * ended. BalancePage then groups the rows by level and hands per-level means to Chart, which
 * returns an SVG as text. The work folder with the logs stays on disk when any seed fell short.
 */
#include "app/Balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

// Handed to posix_spawn so that the workers inherit this process's environment.
extern char** environ;

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One seed's process. A pid of -1 means it is not running, and a code of -1 means no exit has been
// recorded, which is also how a worker that could not be started ends up.
struct Worker {
  uint64_t seed = 0;
  pid_t pid = -1;
  fs::path stats, log;
  int code = -1;
};

// Counts rows while a worker may still be appending to the file. A file that does not exist yet
// gives 0, because the first getline fails.
size_t CountLines(const fs::path& p) {
  std::ifstream in(p);
  size_t n = 0;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) ++n;
  return n;
}

// Starts the program with its output sent to the log and returns without waiting; -1 means it did
// not start. The argv entries point into the caller's strings, which only have to live until
// posix_spawn returns.
pid_t Spawn(const std::string& self, const std::vector<std::string>& args, const fs::path& log) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(self.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added, so the log must already be open as descriptor 1
  // here for stderr to join it.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Redraws one line in place: the carriage return goes back to its start and the trailing blanks
// cover leftovers of a longer count. 30 of 80 levels fill 40 * 30 / 80 = 15 cells. Keep done at or
// below total, since the rest of the width becomes a string length.
void DrawProgress(std::ostream& err, size_t done, size_t total, size_t running) {
  constexpr int kWidth = 40;
  const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
  err << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << done << "/" << total
      << " levels, " << running << " workers  " << std::flush;
}

// Enough for element text and for attributes in double quotes; a single quote passes through
// unchanged.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Num(double v, int digits = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// One line of a chart. A level without data holds nullopt instead of 0, so it shows as a gap and
// does not pull the scale down.
struct Series {
  std::string name, color;
  std::vector<std::optional<double>> y;  // index = level - 1
  bool dashed = false;
};

// A line chart over the levels; `log` puts the values on a base-10 scale.
std::string Chart(const std::string& title, const std::string& unit, const std::vector<Series>& series, bool log,
                  std::optional<double> fixedMax = std::nullopt) {
  // The title on the first row, the legend on the second (wrapping when it is long), the plot below.
  constexpr double W = 900, L = 70, R = 20, B = 40, kLegendRow = 20;
  std::vector<std::pair<double, double>> legendAt;  // the baseline start of each series' legend
  double legendX = L, legendY = 44;
  for (const Series& s : series) {
    // The text width is estimated, not measured: 7.5 units per character plus 30 for the colour
    // mark and spacing, so "warrior price" takes 30 + 7.5 * 13 = 127.5.
    const double w = 30 + 7.5 * s.name.size();
    // The first test keeps an entry wider than the whole row from wrapping when it already stands
    // at the row's start, which would leave an empty row above it.
    if (legendX > L && legendX + w > W - R) {
      legendX = L;
      legendY += kLegendRow;
    }
    legendAt.emplace_back(legendX, legendY);
    legendX += w;
  }
  // The height follows from the legend. With one legend row T is 44 + 20 = 64 and H is 64 + 240 +
  // 40 = 344; the plot itself stays 240 high however many rows there are.
  const double T = legendY + kLegendRow, H = T + 240 + B;
  size_t n = 0;
  // A linear axis starts at 0, while a log axis takes its low end from the data, so it begins at a
  // huge value that the first point replaces.
  double lo = log ? 1e300 : 0, hi = fixedMax.value_or(-1e300);
  for (const Series& s : series) {
    n = std::max(n, s.y.size());
    for (const auto& v : s.y) {
      if (!v || (log && *v <= 0)) continue;
      if (!fixedMax) hi = std::max(hi, *v);
      if (log) lo = std::min(lo, *v);
    }
  }
  // hi still below lo means that no value passed the filter above.
  if (n == 0 || hi < lo) return "<p>No data for " + Escape(title) + ".</p>";
  if (log) {
    // The log range is widened to whole powers of ten: values from 35 to 4200 give an axis from 10
    // to 10000.
    lo = std::pow(10, std::floor(std::log10(lo)));
    hi = std::pow(10, std::ceil(std::log10(hi)));
    // Happens when the values are all the same exact power of ten, such as 100; without it fy
    // would divide by zero.
    if (hi <= lo) hi = lo * 10;
  } else if (hi <= 0) {
    // All values are zero; a range of 0 to 1 keeps the division in fy valid and draws the line
    // along the bottom.
    hi = 1;
  }
  // SVG y grows downward, hence the 1 - f. On a 0 to 1 axis with T = 64 and H = 344, 0.25 lands at
  // 64 + 240 * 0.75 = 244. The clamp holds values beyond a fixed maximum inside the plot.
  auto fy = [&](double v) {
    const double f = log ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : (v - lo) / (hi - lo);
    return T + (H - T - B) * (1 - std::clamp(f, 0.0, 1.0));
  };
  // Spreads the levels from x = 70 to x = 880. A single level goes to the middle, 475, as n - 1
  // would be zero.
  auto fx = [&](size_t i) { return L + (n <= 1 ? 0.5 : static_cast<double>(i) / (n - 1)) * (W - L - R); };
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << W << " " << H << "\" role=\"img\" aria-label=\""
    << Escape(title) << "\">\n";
  o << "<text x=\"" << L << "\" y=\"22\" font-size=\"16\" font-weight=\"bold\">" << Escape(title) << "</text>\n";
  // Grid lines and their labels.
  std::vector<double> ticks;
  // The small margin keeps the top line when repeated multiplication by 10 lands slightly above
  // hi.
  if (log)
    for (double v = lo; v <= hi * 1.0001; v *= 10) ticks.push_back(v);
  else
    for (int k = 0; k <= 4; ++k) ticks.push_back(lo + (hi - lo) * k / 4);
  for (double v : ticks) {
    const double y = fy(v);
    o << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << Num(y, 1) << "\" y2=\"" << Num(y, 1)
      << "\" stroke=\"#ddd\"/>";
    // 2500000 becomes "2.5M", 12000000 "12M" and 45000 "45K". Two decimals appear below 10 on a
    // linear axis, as the win rate needs.
    std::string label = v >= 1e6 ? Num(v / 1e6, v >= 1e7 ? 0 : 1) + "M" : v >= 1e4 ? Num(v / 1e3) + "K" : Num(v, v < 10 && !log ? 2 : 0);
    o << "<text x=\"" << L - 6 << "\" y=\"" << Num(y + 4, 1) << "\" font-size=\"11\" text-anchor=\"end\">" << label
      << unit << "</text>\n";
  }
  // Thins out the level numbers on long runs: up to 29 levels are all labelled, 40 levels give a
  // step of 2.
  const size_t step = std::max<size_t>(1, n / 15);
  for (size_t i = 0; i < n; i += step)
    o << "<text x=\"" << Num(fx(i), 1) << "\" y=\"" << H - B + 16 << "\" font-size=\"11\" text-anchor=\"middle\">"
      << i + 1 << "</text>";
  o << "<text x=\"" << (L + W - R) / 2 << "\" y=\"" << H - 6 << "\" font-size=\"12\" text-anchor=\"middle\">level</text>\n";
  for (size_t k = 0; k < series.size(); ++k) {
    const Series& s = series[k];
    std::string path;
    // Whether the path is in the middle of a line. A gap lifts the pen, so the next point starts
    // with a move and no line is drawn across the missing level.
    bool pen = false;
    for (size_t i = 0; i < s.y.size(); ++i) {
      if (!s.y[i] || (log && *s.y[i] <= 0)) {
        pen = false;
        continue;
      }
      path += (pen ? " L" : " M") + Num(fx(i), 1) + " " + Num(fy(*s.y[i]), 1);
      pen = true;
    }
    o << "<path d=\"" << path << "\" fill=\"none\" stroke=\"" << s.color << "\" stroke-width=\"2\""
      << (s.dashed ? " stroke-dasharray=\"6 4\"" : "") << "/>\n";
    // The dots also make a level visible whose neighbours are both missing, where the path has a
    // move but no line. Their title elements show the value on hover.
    for (size_t i = 0; i < s.y.size(); ++i)
      if (s.y[i] && !(log && *s.y[i] <= 0))
        o << "<circle cx=\"" << Num(fx(i), 1) << "\" cy=\"" << Num(fy(*s.y[i]), 1) << "\" r=\"2.5\" fill=\"" << s.color
          << "\"><title>level " << i + 1 << ": " << Num(*s.y[i], *s.y[i] < 10 ? 2 : 0) << "</title></circle>";
    const auto [x, y] = legendAt[k];
    o << "\n<rect x=\"" << x << "\" y=\"" << y - 6 << "\" width=\"14\" height=\"4\" fill=\"" << s.color
      << "\"/><text x=\"" << x + 18 << "\" y=\"" << y << "\" font-size=\"12\">" << Escape(s.name) << "</text>\n";
  }
  o << "</svg>\n";
  return o.str();
}

// Sums over the battles of one level from all seeds; BalancePage divides by attempts for the
// means. The seed sets count a seed once however often it replayed the level.
struct LevelStats {
  int attempts = 0, wins = 0, firstTries = 0, firstWins = 0;
  std::set<uint64_t> seedsTried, seedsCleared;
  double coins = 0, warrior = 0, archer = 0, hero = 0, monster = 0, battle = 0, reward = 0;
};

}  // namespace

// The report must have "rows", as at() throws without it; fields missing from a row fall back to 0
// or empty.
std::string BalancePage(const json& report) {
  std::map<int, LevelStats> levels;
  std::set<uint64_t> seeds;
  for (const json& row : report.at("rows")) {
    const int level = row.value("level", 0);
    const uint64_t seed = row.value("seed", uint64_t{0});
    LevelStats& s = levels[level];
    const bool won = row.value("result", "") == "won";
    // The first row of a seed at a level is its first try, so a seed's rows must come in the order
    // played, and this test must run before the seed is inserted below. A seed that loses once and
    // then wins gives attempts 2, wins 1, firstTries 1 and firstWins 0.
    if (!s.seedsTried.count(seed)) {
      ++s.firstTries;
      if (won) ++s.firstWins;
    }
    seeds.insert(seed);
    s.seedsTried.insert(seed);
    if (won) s.seedsCleared.insert(seed);
    ++s.attempts;
    s.wins += won;
    s.coins += row.value("coins_before", 0.0);
    s.warrior += row.value("warrior_price", 0.0);
    s.archer += row.value("archer_price", 0.0);
    s.hero += row.value("hero_power", 0.0);
    s.monster += row.value("monster_power", 0.0);
    s.battle += row.value("battle_seconds", 0.0);
    s.reward += row.value("reward", 0.0);
  }
  const int maxLevel = levels.empty() ? 0 : levels.rbegin()->first;
  // Builds one value per level from 1 to the highest seen, leaving levels nobody played empty. The
  // value functions divide by attempts or firstTries, which are at least 1 for any level in the
  // map.
  auto series = [&](auto value) {
    std::vector<std::optional<double>> y(std::max(0, maxLevel));
    for (auto& [level, s] : levels)
      if (level >= 1 && s.attempts > 0) y[level - 1] = value(s);
    return y;
  };
  std::ostringstream o;
  o << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Merge Rescue balance</title>\n"
       "<style>body{font-family:sans-serif;margin:24px;max-width:960px;color:#222}svg{width:100%;height:auto;"
       "background:#fafafa;border:1px solid #eee;margin:8px 0 24px}table{border-collapse:collapse;font-size:13px}"
       "td,th{border:1px solid #ddd;padding:3px 8px;text-align:right}th{background:#f0f0f0}"
       "tr.hard td{background:#fde8e8}</style></head><body>\n";
  o << "<h1>Merge Rescue balance</h1>\n<p>" << report.value("seeds", 0) << " seeds &times; "
    << report.value("levels", 0) << " levels played by the bot; " << report.at("rows").size()
    << " rows. Generated headless; the rows are embedded below as JSON.</p>\n";
  o << Chart("Win rate per level", "",
             {{"all battles", "#2e86ff", series([](const LevelStats& s) { return double(s.wins) / s.attempts; })},
              {"first try", "#f0473a", series([](const LevelStats& s) { return double(s.firstWins) / s.firstTries; }), true}},
             false, 1.0);
  o << Chart("Coins at the level's start against the buy prices", "",
             {{"coins", "#e0a800", series([](const LevelStats& s) { return s.coins / s.attempts; })},
              {"warrior price", "#2e86ff", series([](const LevelStats& s) { return s.warrior / s.attempts; })},
              {"archer price", "#19c6c0", series([](const LevelStats& s) { return s.archer / s.attempts; })},
              {"reward", "#7a4dd8", series([](const LevelStats& s) { return s.reward / s.attempts; }), true}},
             true);
  o << Chart("Hero power against monster power", "",
             {{"heroes", "#2e86ff", series([](const LevelStats& s) { return s.hero / s.attempts; })},
              {"monsters", "#f0473a", series([](const LevelStats& s) { return s.monster / s.attempts; })}},
             true);
  o << Chart("Battle length", " s",
             {{"mean seconds", "#444", series([](const LevelStats& s) { return s.battle / s.attempts; })}}, false);
  o << "<h2>Per level</h2>\n<table><tr><th>level</th><th>battles</th><th>won</th><th>first-try wins</th>"
       "<th>seeds cleared</th><th>coins at start</th><th>warrior price</th><th>hero power</th><th>monster power</th>"
       "<th>battle s</th></tr>\n";
  for (auto& [level, s] : levels) {
    // Marks a level that fewer than half of the seeds reaching it have won: 1 of 4 is hard, 2 of 4
    // is not.
    const bool hard = s.seedsCleared.size() * 2 < s.seedsTried.size();
    o << "<tr" << (hard ? " class=\"hard\"" : "") << "><td>" << level << "</td><td>" << s.attempts << "</td><td>"
      << s.wins << "</td><td>" << s.firstWins << "/" << s.firstTries << "</td><td>" << s.seedsCleared.size() << "/"
      << s.seedsTried.size() << "</td><td>" << Num(s.coins / s.attempts) << "</td><td>" << Num(s.warrior / s.attempts)
      << "</td><td>" << Num(s.hero / s.attempts) << "</td><td>" << Num(s.monster / s.attempts) << "</td><td>"
      << Num(s.battle / s.attempts, 1) << "</td></tr>\n";
  }
  o << "</table>\n";
  // The data itself, for anyone who wants more than the charts; "</" cannot end the script early.
  std::string data = report.dump();
  // "<\/" reads as the same string in JSON, so the data is unchanged once parsed. Moving on by 3
  // steps over the replacement just written.
  for (size_t at = 0; (at = data.find("</", at)) != std::string::npos; at += 3) data.replace(at, 2, "<\\/");
  o << "<script type=\"application/json\" id=\"balance-data\">" << data << "</script>\n</body></html>\n";
  return o.str();
}

// Returns 0 when all seeds played in full, 1 when a seed fell short or the report could not be
// written, and 2 for bad arguments or an unusable folder.
int RunBalance(const std::vector<std::string>& args, const std::string& self, std::ostream& out, std::ostream& err) {
  CLI::App tool{"Plays K seeds of N levels with the bot, headless and in parallel, and writes the balance report"};
  int levels = 20, seeds = 4, jobs = 0;
  uint64_t firstSeed = 1;
  std::string dir;
  tool.add_option("--levels", levels, "Levels played per seed")->check(CLI::Range(1, 100000));
  tool.add_option("--seeds", seeds, "Number of seeds")->check(CLI::Range(1, 100000));
  tool.add_option("--first-seed", firstSeed, "The first seed; the others follow it");
  tool.add_option("--out", dir, "Folder of balance.json and balance.html")->required();
  tool.add_option("--jobs", jobs, "Worker processes at once (default: one per core)")->check(CLI::Range(1, 1024));
  // CLI11's vector overload of parse takes the arguments from the back, so they are passed in
  // reverse.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    tool.parse(reversed);
  } catch (const CLI::ParseError& e) {
    const int code = tool.exit(e, out, err);
    // Asking for help also arrives as a ParseError, but with exit code 0.
    return code == 0 ? 0 : 2;
  }
  // hardware_concurrency may return 0 when the count is unknown; max turns that into one job.
  if (jobs <= 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  std::error_code ec;
  const fs::path root(dir), work = root / "work";
  fs::create_directories(work, ec);
  if (ec) {
    err << "balance: cannot use " << dir << ": " << ec.message() << "\n";
    return 2;
  }
  std::vector<Worker> workers;
  for (int k = 0; k < seeds; ++k) {
    Worker w;
    w.seed = firstSeed + k;
    w.stats = work / ("seed-" + std::to_string(w.seed) + ".jsonl");
    w.log = work / ("seed-" + std::to_string(w.seed) + ".log");
    workers.push_back(w);
  }
  const bool bar = ::isatty(2);
  // The bot counts battles, won or lost, so a lost battle uses up one of a seed's levels too.
  const size_t total = static_cast<size_t>(levels) * seeds;
  size_t next = 0, running = 0;
  const auto started = std::chrono::steady_clock::now();
  // Only zero or not matters later: it decides whether the work folder is removed and what is
  // returned.
  int failed = 0;
  // Fills the free slots, then collects at most one finished worker per pass, until none is
  // waiting or running.
  while (next < workers.size() || running > 0) {
    while (next < workers.size() && running < static_cast<size_t>(jobs)) {
      Worker& w = workers[next++];
      const fs::path data = work / ("seed-" + std::to_string(w.seed));
      // Leftovers of an earlier run in the same folder must go: old saved data would change how
      // the seed plays, and old rows would be counted if the worker died before opening its stats
      // file.
      fs::remove_all(data, ec);
      fs::create_directories(data, ec);
      fs::remove(w.stats, ec);
      // A level takes a minute or two of game time; the limit only ends a worker that hangs.
      w.pid = Spawn(self,
                    {"--headless", "--autoplay", "--levels", std::to_string(levels), "--seed", std::to_string(w.seed),
                     "--data-dir", data.string(), "--stats", w.stats.string(), "--log-level", "warning", "--seconds",
                     std::to_string(600.0 * levels)},
                    w.log);
      if (w.pid < 0) {
        err << "balance: cannot start a worker for seed " << w.seed << "\n";
        ++failed;
        continue;
      }
      ++running;
    }
    int status = 0;
    // Takes any child of this process, and WNOHANG returns 0 at once while all are still busy, so
    // the bar keeps moving.
    const pid_t done = ::waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      for (Worker& w : workers)
        if (w.pid == done) {
          // Follows the shell's convention: exit code 3 stays 3, and a worker ended by signal 9 is
          // recorded as 137.
          w.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
          // The system may give the same pid to a later worker, so the finished one must stop
          // matching it.
          w.pid = -1;
          --running;
        }
      // Goes straight back to fill the freed slot, without the sleep below.
      continue;
    }
    if (bar) {
      size_t rows = 0;
      for (const Worker& w : workers) rows += CountLines(w.stats);
      DrawProgress(err, rows, total, running);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  json report = {{"levels", levels}, {"seeds", seeds}, {"first_seed", firstSeed}, {"rows", json::array()}};
  // Goes by seed and not by finishing time, so the order of rows does not depend on how the
  // workers were scheduled.
  for (Worker& w : workers) {
    std::ifstream in(w.stats);
    std::string line;
    size_t rows = 0;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      // Parses without exceptions; a line cut off when a worker was killed comes back as discarded
      // and is skipped.
      json row = json::parse(line, nullptr, false);
      if (row.is_discarded()) continue;
      row.erase("played");
      report["rows"].push_back(row);
      ++rows;
    }
    // Both checks are needed, because a worker can exit with 0 and still have written too few
    // rows.
    if (w.code != 0 || rows != static_cast<size_t>(levels)) {
      err << (bar ? "\n" : "") << "balance: seed " << w.seed << " played " << rows << " of " << levels
          << " levels (exit " << w.code << "); see " << w.log.string() << "\n";
      ++failed;
    }
  }
  if (bar) DrawProgress(err, report["rows"].size(), total, 0), err << "\n";
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  double played = 0;
  for (const json& row : report["rows"]) played += row.value("level_seconds", 0.0);
  // Set before the files are written, so the timing is in balance.json and in the data embedded in
  // the page.
  report["wall_seconds"] = wall;
  report["jobs"] = jobs;
  {
    std::ofstream j(root / "balance.json", std::ios::trunc);
    j << report.dump(1) << "\n";
    std::ofstream h(root / "balance.html", std::ios::trunc);
    h << BalancePage(report);
    if (!j || !h) {
      err << "balance: cannot write the report in " << dir << "\n";
      return 1;
    }
  }
  // On failure the folder stays, since the messages above point to the logs in it.
  if (failed == 0) fs::remove_all(work, ec);
  out << "Wrote " << (root / "balance.json").string() << " (" << report["rows"].size() << " rows) and "
      << (root / "balance.html").string() << "\n";
  char rate[200];
  std::snprintf(rate, sizeof rate, "%zu levels, %.0f game s in %.1f s on %d worker%s: %.2f levels/s, %.0f game s per s\n",
                report["rows"].size(), played, wall, jobs, jobs == 1 ? "" : "s", wall > 0 ? report["rows"].size() / wall : 0.0,
                wall > 0 ? played / wall : 0.0);
  out << rate;
  return failed ? 1 : 0;
}

}  // namespace app
