/*
 * Keeps scheduled notifications in memory and mirrors them, with their channels, in a JSON file.
 * The constructor loads the file, and changes to channels or schedule write it anew through
 * Save(). SendNotification() needs a channel registered earlier. Nothing fires by itself: Update()
 * must be called regularly, and it moves entries whose time has come to the displayed list and
 * raises Shown. The displayed list is not saved.
 */
#include "engine/services/notifications/LocalNotificationService.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cerrno>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine::services {

namespace {

// fireTimeLocal is for people reading the file; ReadFile() takes the time from fireTime alone.
nlohmann::json ToJson(const GameNotification& n) {
  return {{"id", n.id},           {"channel", n.channel},     {"title", n.title},
          {"text", n.text},       {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
          {"fireTime", n.fireTime}, {"fireTimeLocal", LocalNotificationService::LocalTimeText(n.fireTime)}};
}

// Returns false and leaves out untouched when the key is missing, has the wrong type or does not
// fit, so callers keep their defaults. For an int, 3000000000 is refused because it exceeds
// 2147483647. Unsigned values are compared as unsigned, as a huge one could turn negative in
// int64_t.
template <class T>
bool Field(const nlohmann::json& j, const char* key, T& out) {
  if (!j.contains(key)) return false;
  const auto& v = j[key];
  if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) return false;
  } else {
    // Out of range is as bad as no number: ids and times are counted on.
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned() ? v.template get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())
                               : v.template get<int64_t>() < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                                     v.template get<int64_t>() > static_cast<int64_t>(std::numeric_limits<T>::max()))
      return false;
  }
  out = v.get<T>();
  return true;
}

}  // namespace

std::string LocalNotificationService::LocalTimeText(int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// On false both lists are as they were. On true they are replaced, and a broken entry is skipped
// without failing the file.
bool LocalNotificationService::ReadFile(const std::string& file, std::vector<NotificationChannel>& channels,
                                        std::vector<GameNotification>& scheduled, std::string* why) {
  std::string text;
  if (int rc = ReadRegularFile(file, text)) {
    if (why) *why = rc == ENOENT ? "no schedule file" : DescribeFileError(rc);
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (why) *why = "the schedule file is not JSON";
    return false;
  }
  channels.clear();
  scheduled.clear();
  if (j.contains("channels") && j["channels"].is_array())
    for (const auto& c : j["channels"]) {
      NotificationChannel ch;
      int imp = 3;
      if (!c.is_object() || !Field(c, "id", ch.id)) continue;
      Field(c, "name", ch.name);
      Field(c, "description", ch.description);
      Field(c, "importance", imp);
      ch.importance = static_cast<Importance>(imp);
      channels.push_back(ch);
    }
  if (j.contains("scheduled") && j["scheduled"].is_array())
    for (const auto& s : j["scheduled"]) {
      GameNotification n;
      // Ids must be above 0, as SendNotification() returns 0 for a dropped notification.
      if (!s.is_object() || !Field(s, "id", n.id) || n.id <= 0 || !Field(s, "fireTime", n.fireTime)) continue;
      Field(s, "channel", n.channel);
      Field(s, "title", n.title);
      Field(s, "text", n.text);
      Field(s, "smallIcon", n.smallIcon);
      Field(s, "largeIcon", n.largeIcon);
      scheduled.push_back(n);
    }
  return true;
}

LocalNotificationService::LocalNotificationService(std::string file) : file_(std::move(file)) {
  std::string why;
  // A missing file is normal, as before the first save, and gives no warning.
  if (!ReadFile(file_, channels_, scheduled_, &why) && why != "no schedule file") {
    // A folder or a FIFO in its place is left alone: the schedule then lives only in memory.
    const bool notAFile = why == DescribeFileError(kNotRegularFile);
    Log::Warning("Notifications: " + file_ + ": " + why +
                 (notAFile ? "; going on without it" : "; starting with an empty schedule"));
    // An empty name makes Save() return at once.
    if (notAFile) file_.clear();
  }
  // The sum is taken in 64 bits, as a stored id of 2147483647 would overflow an int. Notifications
  // already shown are not in the file, so after a restart their ids may be given out again.
  for (const auto& n : scheduled_) nextId_ = std::max(nextId_, int64_t{n.id} + 1);
}

// In the search below, scheduled ids 1, 2 and 4 give 3. The caller must add the new entry to
// scheduled_ before asking again, or the search returns the same id.
int LocalNotificationService::TakeId() {
  if (nextId_ <= std::numeric_limits<int>::max()) return static_cast<int>(nextId_++);
  // Past the largest id the lowest one not scheduled is taken.
  int id = 1;
  while (std::any_of(scheduled_.begin(), scheduled_.end(), [&](const auto& n) { return n.id == id; })) ++id;
  return id;
}

int64_t LocalNotificationService::Now() const {
  if (now_) return *now_;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Writes the whole state each time. A failure is only logged: the lists in memory stay as they
// are, and the next change tries again.
void LocalNotificationService::Save() const {
  if (file_.empty()) return;
  nlohmann::json j;
  j["channels"] = nlohmann::json::array();
  for (const auto& c : channels_)
    j["channels"].push_back(
        {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", static_cast<int>(c.importance)}});
  j["scheduled"] = nlohmann::json::array();
  for (const auto& n : scheduled_) j["scheduled"].push_back(ToJson(n));
  std::string error;
  if (!WriteFileAtomically(file_, j.dump(2) + "\n", &error)) Log::Error("Notifications: cannot save: " + error);
}

void LocalNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end()) *it = channel;
  else channels_.push_back(channel);
  Save();
}

void LocalNotificationService::CancelAllDisplayedNotifications() { displayed_.clear(); }

void LocalNotificationService::CancelAllScheduledNotifications() {
  scheduled_.clear();
  Save();
}

int LocalNotificationService::SendNotification(GameNotification notification, const std::string& channelId) {
  if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; })) {
    Log::Warning("Notifications: no channel " + channelId + "; notification dropped");
    return 0;
  }
  notification.id = TakeId();
  notification.channel = channelId;
  scheduled_.push_back(notification);
  Save();
  return notification.id;
}

void LocalNotificationService::Update() {
  int64_t now = Now();
  std::vector<GameNotification> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->fireTime <= now) {
      due.push_back(*it);
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  // The due entries have left scheduled_ and are held in a separate copy before Shown is raised,
  // so a handler may send or cancel notifications. Once this save succeeds, a restart does not
  // show them again.
  Save();
  for (const auto& n : due) {
    Log::Info("Notification: " + n.title + " - " + n.text);
    displayed_.push_back(n);
    Shown.Raise(n);
  }
}

}  // namespace engine::services
