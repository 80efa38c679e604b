#pragma once
// The world's ads service over the mediation controller: what the board asks of the advertisements.
#include "game/core/Ads.h"

class ControllerAds : public Ads {
 public:
  bool RewardedReady() override;
  void ShowBanner() override;
};
