#pragma once
// What the board asks of the advertisements. This base has no ads: nothing is ever ready.
class Ads {
 public:
  virtual ~Ads() = default;
  virtual bool RewardedReady() { return false; }
  virtual void ShowBanner() {}
};
