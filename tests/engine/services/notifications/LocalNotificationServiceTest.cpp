/*
 * Runs the notification service on a JSON file in a temporary directory, with the clock set by
 * hand. Sending schedules a notification, and after SetNow an Update shows those that are due.
 * Persistence is checked by building another service on the same path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/notifications/LocalNotificationService.h"

using namespace engine::services;
namespace fs = std::filesystem;

TEST(LocalNotificationService, KeepsTheScheduleAcrossRunsAndShowsWhatComesDue) {
  fs::path dir = fs::temp_directory_path() / ("mr_notify_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string file = (dir / "notifications.json").string();
  {
    LocalNotificationService s(file);
    s.SetNow(1000);
    s.RegisterNotificationChannel({"daily", "Daily Reminders", "desc", Importance::Default});
    // The leading 0 leaves the id to the service, and the last field is the fire time.
    EXPECT_EQ(s.SendNotification({0, "", "A", "a", "small", "large", 1100}, "daily"), 1);
    EXPECT_EQ(s.SendNotification({0, "", "B", "b", "small", "large", 5000}, "daily"), 2);
    // An unknown channel gives 0 and schedules nothing, so two entries remain.
    EXPECT_EQ(s.SendNotification({0, "", "C", "c", "", "", 10}, "no-such-channel"), 0);
  }
  LocalNotificationService s(file);
  ASSERT_EQ(s.Scheduled().size(), 2u);
  EXPECT_EQ(s.Channels().at(0).name, "Daily Reminders");
  std::vector<std::string> shown;
  auto sub = s.Shown.Subscribe([&](const GameNotification& n) { shown.push_back(n.title); });
  // One unit before the fire time nothing shows; at exactly 1100 it does.
  s.SetNow(1099);
  s.Update();
  EXPECT_TRUE(shown.empty());
  s.SetNow(1100);
  s.Update();
  EXPECT_EQ(shown, std::vector<std::string>{"A"});
  EXPECT_EQ(s.Displayed().size(), 1u);
  EXPECT_EQ(s.SendNotification({0, "", "D", "d", "", "", 9000}, "daily"), 3);  // ids never repeat

  s.CancelAllScheduledNotifications();
  s.CancelAllDisplayedNotifications();
  EXPECT_TRUE(s.Displayed().empty());
  // The previous service is still alive, so the cancellation must already be in the file.
  LocalNotificationService reread(file);
  EXPECT_TRUE(reread.Scheduled().empty());

  std::ofstream(file) << "{not json";
  LocalNotificationService broken(file);  // starts empty, never crashes
  EXPECT_TRUE(broken.Scheduled().empty());
  fs::remove_all(dir);
}

// Ids the file holds at the edge of an int, or past it, never overflow the next id.
TEST(LocalNotificationService, IdsAtTheEdgeOfTheRangeGiveAFreeIdNotAnOverflow) {
  fs::path dir = fs::temp_directory_path() / ("mr_notify_ids_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "notifications.json").string();
  // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits. 2147483647 is the largest int,
  // so adding one to the highest id would overflow. Ids 1 and 2147483647 are kept, which leaves 2
  // and 3 free.
  std::ofstream(file) << R"({"channels":[{"id":"daily","name":"Daily"}],"scheduled":[
      {"id":2147483647,"fireTime":5000,"title":"edge"},{"id":1,"fireTime":5000,"title":"one"},
      {"id":4294967297,"fireTime":5000,"title":"past the edge"},{"id":-3,"fireTime":5000,"title":"negative"}]})";
  LocalNotificationService s(file);
  s.SetNow(1000);
  ASSERT_EQ(s.Scheduled().size(), 2u) << "ids out of range are dropped";
  EXPECT_EQ(s.SendNotification({0, "", "A", "a", "", "", 6000}, "daily"), 2) << "the lowest free one";
  EXPECT_EQ(s.SendNotification({0, "", "B", "b", "", "", 6000}, "daily"), 3);
  fs::remove_all(dir);
}
