/*
 * Checks that each world has its own set of services, usable before any is installed, and that Use
 * and Put change what a slot holds.
 */
#include "game/core/GameServices.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/RecordingAnalytics.h"
#include "game/core/RecordingFeedback.h"

TEST(GameServices, EachWorldHasItsOwnSlotsStartingNull) {
  engine::World a;
  GameServices& sa = GameServices::Of(a);
  EXPECT_FALSE(sa.ads().RewardedReady());
  EXPECT_FALSE(sa.looks().Shown());
  auto& heard = sa.Use<RecordingFeedback>();
  sa.feedback().PlaySound("Click", 0.7f);
  {
    engine::World b;
    // With shared slots this sound would reach heard as well, and it would hold two.
    GameServices::Of(b).feedback().PlaySound("Hit", 1.0f);
    EXPECT_NE(&GameServices::Of(b), &sa);
  }
  ASSERT_EQ(heard.sounds.size(), 1u);
  EXPECT_EQ(heard.sounds[0].key, "Click");
  EXPECT_EQ(&sa.feedback(), &heard);
}

TEST(GameServices, UseFillsTheSlotOfItsServiceAndNullPutsTheNullBack) {
  engine::World world;
  GameServices& s = GameServices::Of(world);
  auto& events = s.Use<RecordingAnalytics>();
  s.analytics().LogAttributionEvent("af_level_achieved_2");
  EXPECT_EQ(events.attribution, std::vector<std::string>{"af_level_achieved_2"});
  s.Put(std::unique_ptr<Analytics>());
  // The accessor still returns a reference, now to something other than the recorder.
  EXPECT_EQ(dynamic_cast<RecordingAnalytics*>(&s.analytics()), nullptr);
}
