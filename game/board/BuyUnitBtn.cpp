/*
 * Sells one hero of the button's combat type, paid for with a free unit first, then coins, then a
 * rewarded advertisement. The free and bought counts live in the user profile, and their setters
 * save it and refresh the display. UpdateBtn works out the price that Sell charges, so Sell
 * refreshes it before comparing it with the player's money. While the button is enabled, hero
 * spawns and money changes trigger the same refresh.
 */
#include "game/board/BuyUnitBtn.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/board/MatchManager.h"
#include "game/board/MatchShop.h"
#include "game/board/TutorialManager.h"
#include "game/combat/CharacterStats.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/GameServices.h"

namespace {
void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

int BuyUnitBtn::NumFree() const {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return 0;
  const UserData& d = gm->GetUserData();
  return combatType_ == CombatType::Melee ? d.numFreeWarrior : d.numFreeArcher;
}

// The badge is refreshed here because UpdateBtn does not touch it. Without a GameManager nothing
// is stored.
void BuyUnitBtn::SetNumFree(int v) {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  (combatType_ == CombatType::Melee ? gm->GetUserData().numFreeWarrior : gm->GetUserData().numFreeArcher) = v;
  gm->SaveProfile();
  UpdateBtn();
  RefreshFreeBadge();
}

int BuyUnitBtn::WasBought() const {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return 0;
  const UserData& d = gm->GetUserData();
  return combatType_ == CombatType::Melee ? d.wasBoughtWarrior : d.wasBoughtArcher;
}

void BuyUnitBtn::SetWasBought(int v) {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  (combatType_ == CombatType::Melee ? gm->GetUserData().wasBoughtWarrior : gm->GetUserData().wasBoughtArcher) = v;
  gm->SaveProfile();
  UpdateBtn();
}

void BuyUnitBtn::RefreshFreeBadge() {
  const int n = NumFree();
  SetActive(numFreeHolder, n != 0);
  if (numFreeTxt) numFreeTxt->SetText(GameUtility::SimpleMoneyText(n));
}

void BuyUnitBtn::Start() {
  GameServices& services = GameServices::Of(gameObject().world());
  // Units owed by the board are added to the stored count, not put in its place: 2 stored and 1
  // owed give 3.
  if (int owed = services.board().PendingFreeUnits(combatType_)) SetNumFree(NumFree() + owed);
  SetWasBought(WasBought());
  UpdateBtn();
  // Covers an advertisement that is ready before the button starts; later changes come through
  // SetRewardAdsReady.
  if (services.ads().RewardedReady()) {
    rewardAdsReady = true;
    UpdateBtn();
  }
  RefreshFreeBadge();
}

void BuyUnitBtn::OnEnable() {
  subs_ += EvenManager::OnHeroSpawn(world()).Subscribe([this](double v) { UpdateBtn(v); });
  subs_ += GameManager::OnMoneyChange(world()).Subscribe([this](double v) { UpdateBtn(v); });
}

// The handlers capture this, so they must not stay subscribed while the button is disabled or
// after it is gone.
void BuyUnitBtn::OnDisable() { subs_.Clear(); }

void BuyUnitBtn::SetRewardAdsReady(bool ready) {
  rewardAdsReady = ready;
  UpdateBtn();
}

void BuyUnitBtn::UpdateBtn(double) {
  // A free unit hides both the offer and the cover, and price keeps its old value, which Sell does
  // not use on that path.
  if (NumFree() > 0) {
    if (priceTxt) priceTxt->SetText(GameUtility::SimpleMoneyText(0));
    SetActive(priceGroup, true);
    SetActive(freeAdsGroup, false);
    SetActive(offBtn, false);
    return;
  }
  MatchManager* mm = MatchManager::Instance(world());
  if (mm) price = MatchShop::Price(*mm, combatType_, WasBought(), &heroName);
  // Listeners get half the melee coin price as a whole number. In the default rounding mode a half
  // goes to the even neighbour, so 25 gives 12.
  if (combatType_ == CombatType::Melee && mm)
    EvenManager::OnBuyMeleeUpdatePrice(world()).Raise(std::nearbyint(MatchShop::MathCoinPrice(*mm, WasBought()) * 0.5));
  if (priceTxt) priceTxt->SetText(GameUtility::SimpleMoneyText(price));
  const bool shortOfMoney = GameManager::Instance(world()) && price > GameManager::Instance(world())->PlayerMoney();
  // With enough money only the price shows. When short, a ready advertisement replaces the price
  // with the offer; otherwise the price stays and offBtn is shown as well.
  SetActive(priceGroup, !(shortOfMoney && rewardAdsReady));
  SetActive(freeAdsGroup, shortOfMoney && rewardAdsReady);
  SetActive(offBtn, shortOfMoney && !rewardAdsReady);
}

void BuyUnitBtn::PlaceOrImprove() {
  MatchManager* mm = MatchManager::Instance(world());
  if (!mm) return;
  if (combatType_ == CombatType::Melee)
    MatchShop::SellOrImprovedWarrior(*mm);
  else
    MatchShop::SellOrImprovedArcher(*mm);
}

void BuyUnitBtn::Sell() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  // A buy that would place nothing takes nothing: no coins, no free unit, no advertisement.
  if (MatchManager* mm = MatchManager::Instance(world())) {
    const std::string why = MatchShop::WhyNothingPlaces(*mm, combatType_);
    if (!why.empty()) {
      GameManager::Notice(world(), why);
      return;
    }
  }
  // Free units go first and return early, so they neither cost coins nor raise the bought count
  // from which the price is worked out.
  if (NumFree() > 0) {
    SetNumFree(NumFree() - 1);
    PlaceOrImprove();
    return;
  }
  // The price of now: the tutorial presses this button through its copy while it is hidden and stale.
  UpdateBtn();
  // In the tutorial the warrior's click ends the buy step even when the money is short.
  if (GameManager::gameStates == GameStates::Tutorial)
    GameServices::Of(gameObject().world()).tutorial().BuyStepDone(combatType_);
  // The bought count goes up last, so this purchase is charged at the price for the old count and
  // the next one at the price for the new.
  if (gm->PlayerMoney() >= price) {
    gm->AddCoin(-price);
    PlaceOrImprove();
    SetWasBought(WasBought() + 1);
    GameServices::Of(gameObject().world()).feedback().PlaySound(GameConfigs::CLICK_KEY, 0.7f);
    return;
  }
  // The reward arrives later, when the button may have been destroyed, so the callback holds a Ref
  // and checks it. A hero earned this way leaves coins and the bought count alone.
  if (rewardAdsReady) {
    engine::Ref<BuyUnitBtn> self(this);
    gm->ShowRewardAds(
        [self] {
          if (BuyUnitBtn* b = self.Get()) b->PlaceOrImprove();
        },
        nullptr, "OnBuyHero");
  }
}
