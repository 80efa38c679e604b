#pragma once
// What the warrior and archer buy buttons share: the price display, the free-unit badge, the
// advertisement offer and the greyed-out cover, refreshed on every hero spawn and money change.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/combat/CombatType.h"

namespace engine::ui {
class Text;
}

class BuyUnitBtn : public engine::Component {
 public:
  engine::ui::Text* priceTxt = nullptr;
  engine::GameObject* priceGroup = nullptr;
  engine::GameObject* freeAdsGroup = nullptr;
  engine::GameObject* offBtn = nullptr;
  engine::ui::Text* numFreeTxt = nullptr;
  engine::GameObject* numFreeHolder = nullptr;
  double price = 0;
  std::string heroName;
  bool rewardAdsReady = false;

  CombatType GetCombatType() const { return combatType_; }
  int NumFree() const;
  void SetNumFree(int v);
  int WasBought() const;
  void SetWasBought(int v);

  void UpdateBtn(double value = 0);
  void Sell();
  // Listener of the ad facade's loaded / not-loaded events.
  void SetRewardAdsReady(bool ready);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit BuyUnitBtn(CombatType type) : combatType_(type) {}
  void PlaceOrImprove();
  void RefreshFreeBadge();

  CombatType combatType_;
  engine::Subscriptions subs_;
};
