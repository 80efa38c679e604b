#pragma once
// The world's ads service over the mediation controller: what the board asks of the advertisements.
#include "game/core/Ads.h"

namespace engine {
class World;
}

class ControllerAds : public Ads {
 public:
  explicit ControllerAds(engine::World& world) : world_(world) {}
  bool RewardedReady() override;
  void ShowBanner() override;

 private:
  engine::World& world_;
};
