#pragma once
// The rating panel: stars light up to the one tapped; four or more go to the store's review.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/RateItemHandler.h"

class RateController : public engine::Component {
 public:
  std::vector<RateItemHandler*> m_RateItems;
  std::string supportEmail;  // set by the template

  void Start() override;
  void OnDestroy() override;

  void OnRateItemClick(int index);
  void Rate();
  void SendEmail();
  int LitStars() const;

  // Standard URL escaping, every "+" then written as "%20".
  static std::string Escape(const std::string& s);
  static std::string FeedbackAddress(const std::string& email);

 private:
  engine::Subscriptions clicks_;
};
