/*
 * Checks that the recording haptics log calls with a time and clamped values, and that the SDL
 * haptics stay quiet when no device opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/services/haptics/SdlHaptics.h"

using namespace engine::services;

TEST(HapticsTest, RecorderStampsEachCallWithGameTimeAndClampsPulses) {
  RecordingHaptics r;
  double now = 1.5;
  // The source is asked at each call, so changing now between calls changes the stamp.
  r.SetTimeSource([&] { return now; });
  r.PlayPreset(HapticPreset::MediumImpact);
  now = 2.0;
  r.PlayTransient(1.7f, -0.2f);
  r.Vibrate(-5);
  // A pattern is recorded with the sum of its entries, pauses included: 0 + 100 + 50 + 200 = 350.
  r.Vibrate({0, 100, 50, 200}, -1);
  ASSERT_EQ(r.Records().size(), 4u);
  EXPECT_EQ(r.Records()[0].kind, "MediumImpact");
  EXPECT_DOUBLE_EQ(r.Records()[0].time, 1.5);
  EXPECT_EQ(r.Records()[1].kind, "Transient");
  EXPECT_FLOAT_EQ(r.Records()[1].intensity, 1.0f);
  EXPECT_FLOAT_EQ(r.Records()[1].sharpness, 0.0f);
  EXPECT_DOUBLE_EQ(r.Records()[1].time, 2.0);
  EXPECT_EQ(r.Records()[2].milliseconds, 0);
  EXPECT_EQ(r.Records()[3].milliseconds, 350);
  EXPECT_EQ(r.Count("MediumImpact"), 1u);
}

TEST(HapticsTest, SdlWithoutADeviceRefusesToOpenAndStaysHarmless) {
  SdlHaptics h;
  std::string why;
  // The expectations below hold only when opening fails, so a machine with a device skips them.
  if (h.Open(&why)) GTEST_SKIP() << "a haptic device is attached";
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(h.HasVibrator());
  h.PlayPreset(HapticPreset::MediumImpact);
  h.PlayTransient(0.5f, 0.5f);
  h.Cancel();
}
