/*
 * Answers rewarded-ad queries from a preset flag and counts queries and banners.
 */
#pragma once
#include "game/core/Ads.h"

class RecordingAds : public Ads {
 public:
  bool RewardedReady() override {
    ++readyQueries;
    return rewardedReady;
  }
  void ShowBanner() override { ++banners; }

  bool rewardedReady = false;
  int readyQueries = 0;
  int banners = 0;
};
