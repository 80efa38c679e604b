/*
 * Checks when reminders are planned, what cancels them and how a due one reaches the screen, using
 * a phone notification service whose clock the tests set by hand. The spin reminder adds one
 * notification a day ahead at each call, while the daily one clears what is pending and plans the
 * next 10:30 local time. Tests that name calendar times pin the time zone first, since both the
 * code and the expected values depend on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Preferences.h"
#include "game/services/DailyReminder/NotificationHandler.h"
#include "game/services/NotificationToast.h"
#include "game/services/SpinReminder/NotificationHandler.h"
#include "tests/game/services/StudioWorld.h"

using namespace studiotest;

namespace {

// Local time in a pinned zone.
struct LocalZone {
  // Sets TZ for the whole process until the object goes out of scope. The old value is copied
  // before setenv can overwrite it, and had keeps an unset variable apart from an empty one. The C
  // library takes up the change at tzset.
  explicit LocalZone(const char* tz) {
    const char* old = std::getenv("TZ");
    saved = old ? old : "";
    had = old != nullptr;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~LocalZone() {
    if (had) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  std::string saved;
  bool had = false;
};

// Gives the local time as seconds, so a LocalZone must be in place before the call. tm counts
// years from 1900 and months from 0, and tm_isdst = -1 leaves it to mktime to decide whether
// summer time applies.
int64_t At(int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace

TEST(DailyReminder, PlansTheNextHalfPastTen) {
  LocalZone zone("Europe/Berlin");
  // At exactly 10:30:00 the plan moves to the next day. In the last case only 21.5 hours lie
  // between noon and 10:30, not 22.5, so adding fixed hours would miss the wall-clock time.
  struct Case {
    int64_t now, fire;
  } cases[] = {
      {At(2026, 12, 24, 10, 29, 0), At(2026, 12, 24, 10, 30, 0)},
      {At(2026, 12, 24, 10, 29, 59), At(2026, 12, 24, 10, 30, 0)},
      {At(2026, 12, 24, 10, 30, 0), At(2026, 12, 25, 10, 30, 0)},
      {At(2026, 12, 31, 23, 0, 0), At(2027, 1, 1, 10, 30, 0)},
      {At(2026, 3, 28, 12, 0, 0), At(2026, 3, 29, 10, 30, 0)},  // the night the clocks go forward
  };
  for (const Case& c : cases) EXPECT_EQ(DailyReminder::NotificationHandler::NextFireTime(c.now), c.fire) << c.now;
}

TEST(DailyReminder, EachStartReplacesEveryPendingReminderUnlessDisabledOrLaunchedFromOne) {
  LocalZone zone("UTC");
  StudioWorld w(DeadLoopbackUrl());
  auto& service = w.phone->Notifications();
  service.SetNow(At(2026, 12, 24, 9, 0, 0));
  SpinReminder::NotificationHandler::NotificationInitialize(*w.phone);
  SpinReminder::NotificationHandler::NotificationInitialize(*w.phone);
  ASSERT_EQ(service.Scheduled().size(), 2u) << "every free spin adds one";
  EXPECT_EQ(service.Scheduled()[0].fireTime, At(2026, 12, 25, 9, 0, 0));
  EXPECT_EQ(service.Scheduled()[0].channel, "com.quillon.mergerescue_notify_spin_already");

  // The handled ids are static and outlive a world, so ids left by another test would change how
  // the launch intent below is treated.
  DailyReminder::NotificationHandler::Handled_Ids.clear();
  DailyReminder::NotificationHandler::NotificationInitialize(*w.phone);
  ASSERT_EQ(service.Scheduled().size(), 1u) << "the daily plan cancels the spin reminders";
  const auto& daily = service.Scheduled()[0];
  EXPECT_EQ(daily.fireTime, At(2026, 12, 24, 10, 30, 0));
  EXPECT_EQ(daily.channel, "com.quillon.mergerescue_notify_daily_reminder");
  EXPECT_EQ(daily.title, "We miss you!");  // the studio configuration's text
  EXPECT_EQ(daily.smallIcon, "notify_icon_small");
  EXPECT_EQ(w.LogLines("Delivery Time: 2026-12-24 10:30:00"), 1);

  // Launched from a notification: the first start handles it and plans nothing.
  service.SetLaunchIntent(engine::services::NotificationIntent{41, "daily", {}});
  // Empties the list first, so that finding it empty after the start proves nothing was planned.
  // The second start finds the intent already handled and plans as usual.
  service.CancelAllScheduledNotifications();
  DailyReminder::NotificationHandler::NotificationInitialize(*w.phone);
  EXPECT_TRUE(service.Scheduled().empty());
  DailyReminder::NotificationHandler::NotificationInitialize(*w.phone);
  EXPECT_EQ(service.Scheduled().size(), 1u);

  engine::Preferences::Of(*w.world).SetString("notifications", "FALSE");
  service.CancelAllScheduledNotifications();
  DailyReminder::NotificationHandler::NotificationInitialize(*w.phone);
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_EQ(w.LogLines("Notifications Disabled"), 1);
}

TEST(DailyReminder, AReminderThatComesDueWhileTheGameRunsIsShown) {
  StudioWorld w(DeadLoopbackUrl());
  w.phone->gameObject().AddComponent<NotificationToast>();
  auto& service = w.phone->Notifications();
  service.SetNow(1000);
  SpinReminder::NotificationHandler::NotificationInitialize(*w.phone);
  std::vector<std::string> shown;
  auto sub = service.Shown.Subscribe([&](const engine::services::GameNotification& n) { shown.push_back(n.text); });
  w.Step();
  EXPECT_TRUE(shown.empty());
  // The spin reminder was planned at 1000 and is due 86400 seconds, one day, later. The next step
  // delivers it, takes it off the schedule and puts up the banner.
  service.SetNow(1000 + 86400);
  w.Step();
  EXPECT_EQ(shown, std::vector<std::string>{"Let's get more big bonuses in daily spins NOW!!!"});
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_NE(w.world->Find("NotificationBanner"), nullptr);
  // The banner's display time in frames at 60 a second, plus two for its removal.
  w.Step(static_cast<int>(NotificationToast::SHOW_SECONDS * 60) + 2);
  EXPECT_EQ(w.world->Find("NotificationBanner"), nullptr);
}
