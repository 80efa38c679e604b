/*
 * Prints two plain-text reports from files in a player's data folder. The analytics report reads
 * each player's event logs, adds up events by stream and name, and keeps the highest level per
 * player for the funnel at the end. The notification report reads the saved schedule and lists it
 * by time. Both write results to out and errors to err, and return the exit code.
 */
#include "game/services/StudioTools.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <map>

#include "engine/core/FileRead.h"
#include "engine/services/analytics/EventLog.h"
#include "engine/services/notifications/LocalNotificationService.h"
#include "game/services/PhoneServices.h"

using namespace engine::services;

namespace {

// "level_done_011" -> 12 (the level reached); 0 when the name is not a level event.
int LevelReached(const std::string& name) {
  static const std::string prefix = "level_done_";
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return 0;
  int n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    // The bound is tested before multiplying: n is at most 100000000 at that point, so n * 10 + 9
    // is at most 1000000009 and fits an int.
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 100000000) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n + 1;
}

}  // namespace

int RunAnalyticsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 3 || args[1] != "summary") {
    err << "usage: merge-rescue analytics summary FILE...\n"
           "  FILE is an analytics.jsonl from a player's data folder (its rotated FILE.1 is read too);\n"
           "  several files count as several players in the funnel.\n";
    return 2;
  }
  std::map<std::string, std::map<std::string, int>> counts;  // stream -> name -> count
  std::vector<int> reachedPerPlayer;
  int total = 0, skipped = 0, players = 0;
  for (size_t i = 2; i < args.size(); ++i) {
    // A player counts as having reached level 1 even with no level event in the log.
    int best = 1;
    bool any = false;
    // Either of the two files may be missing; the run fails only when neither opens.
    for (const std::string& path : {args[i] + ".1", args[i]}) {
      EventLog::ReadResult r = EventLog::Read(path);
      if (r.error == engine::kNotRegularFile) {
        err << path << ": " << engine::DescribeFileError(r.error) << "\n";
        return 2;
      }
      if (!r.opened) continue;
      any = true;
      skipped += r.skipped;
      for (const EventRecord& e : r.records) {
        ++total;
        ++counts[e.stream][e.name];
        if (e.stream == "analytics") best = std::max(best, LevelReached(e.name));
      }
    }
    if (!any) {
      err << args[i] << ": cannot be read\n";
      return 1;
    }
    ++players;
    reachedPerPlayer.push_back(best);
  }
  out << total << " events from " << players << (players == 1 ? " player" : " players");
  if (skipped) out << " (" << skipped << " torn or unreadable lines skipped)";
  out << "\n";
  for (const auto& [stream, names] : counts) {
    out << "\n" << stream << " events\n";
    std::vector<std::pair<std::string, int>> rows(names.begin(), names.end());
    // The rows come out of the map sorted by name, and the stable sort keeps that order among
    // equal counts.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // std::left stays in force on a stream, so std::right is set again for the numbers here and in
    // the level table.
    for (const auto& [name, n] : rows) out << "  " << std::left << std::setw(32) << name << std::right << std::setw(8) << n << "\n";
  }
  int maxLevel = players ? *std::max_element(reachedPerPlayer.begin(), reachedPerPlayer.end()) : 1;
  out << "\nlevels reached (players who got at least this far)\n";
  for (int level = 1; level <= maxLevel; ++level) {
    // A player whose best is 12 is counted at each level from 1 to 12, so the numbers never rise
    // from one level to the next.
    int n = static_cast<int>(std::count_if(reachedPerPlayer.begin(), reachedPerPlayer.end(), [&](int r) { return r >= level; }));
    // Rounds to the nearest whole percent: 2 of 3 players gives (200 + 1) / 3 = 67, and the bar
    // gets 67 / 5 = 13 marks.
    int pct = players ? (n * 100 + players / 2) / players : 0;
    out << "  level " << std::setw(4) << level << std::setw(8) << n << std::setw(5) << pct << "%  "
        << std::string(static_cast<size_t>(pct / 5), '#') << "\n";
  }
  return 0;
}

int ListNotifications(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::string file = dataDir + PhoneServices::NOTIFICATIONS_FILE;
  std::vector<NotificationChannel> channels;
  std::vector<GameNotification> scheduled;
  std::string why;
  if (!LocalNotificationService::ReadFile(file, channels, scheduled, &why)) {
    // A missing file is recognised by this exact text from ReadFile and counts as an empty
    // schedule, not as an error.
    if (why == "no schedule file") {
      out << "nothing scheduled (" << file << " does not exist yet)\n";
      return 0;
    }
    err << file << ": " << why << "\n";
    // As in the analytics report, a path that is not a regular file gives 2 and other read
    // failures give 1.
    return why == engine::DescribeFileError(engine::kNotRegularFile) ? 2 : 1;
  }
  std::sort(scheduled.begin(), scheduled.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
  out << scheduled.size() << " scheduled\n";
  for (const auto& n : scheduled) {
    // The id is printed when no registered channel matches it.
    std::string channel = n.channel;
    for (const auto& c : channels)
      if (c.id == n.channel) channel = c.name;
    out << "  #" << n.id << "  " << LocalNotificationService::LocalTimeText(n.fireTime) << "  [" << channel << "]  "
        << n.title << " - " << n.text << "\n";
  }
  return 0;
}
