/*
 * Announces a reward to the game manager with ExpectCoins, sends it through the router's burst,
 * and calls SettleCoins before the caller's callback once the coins land.
 */
#include "game/screens/CoinClaim.h"

#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/screens/GamePlayUIController.h"

void CoinClaim::Pay(engine::World& world, engine::Vec2 from, int coins, double amount, std::function<void()> onLanded) {
  GameManager* gm = GameManager::Instance(world);
  if (gm) gm->ExpectCoins(amount);
  // A Ref, since the manager may be gone when the coins land.
  engine::Ref<GameManager> gmRef = gm;
  auto landed = [gmRef, onLanded = std::move(onLanded)] {
    if (auto* g = gmRef.Get()) g->SettleCoins();
    if (onLanded) onLanded();
  };
  GamePlayUIController* router = GamePlayUIController::Instance(world);
  if (!router) {
    // No counter to fly to: credit at once.
    if (gm) gm->SetPlayerMoney(gm->PlayerMoney() + amount);
    landed();
    return;
  }
  router->AddCoins(from, coins, amount, std::move(landed));
}
