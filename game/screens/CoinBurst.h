#pragma once
// The flying coins through which every coin reward of the screens is paid: a pool of coin icons that pop
// out at the reward, scatter, fly to the counter and credit their share as they land.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

namespace engine::ui {
class RectTransform;
}

class CoinBurst : public engine::Component {
 public:
  // What the bursts are made of, set in the scene; the router carries these as its own fields.
  struct Parts {
    engine::Template coinTemplate;
    engine::ui::RectTransform* target = nullptr;
    int maxCoins = 30;
    std::deque<engine::GameObject*> coinsQueue;
    engine::ui::RectTransform* coinHolder = nullptr;
    engine::Ease easeType = engine::Ease::InBack;
    float spread = 140;  // canvas units
  };
  Parts* parts = nullptr;

  // Makes the pool: `maxCoins` inactive copies of the template under `coinHolder`.
  void FillPool();
  // `amount` coins fly from a screen position to `target` and `addCoin` is credited as they land,
  // exactly once in total, even if whoever started it goes away mid-flight.
  void AddCoins(engine::Vec2 collectedCoinPosition, int amount, double addCoin,
                std::function<void()> OnAnimationComplete = nullptr);
  engine::Routine Animate(engine::Vec2 collectedCoinPosition, int amount, double addCoin,
                          std::function<void()> OnAnimationComplete = nullptr);
  // Bursts still running (or coins still travelling).
  int BurstsInFlight() const;

  struct Burst;

 private:
  engine::GameObject* TakeCoin();
  void ReturnCoin(engine::GameObject* coin);

  std::vector<std::shared_ptr<Burst>> bursts_;
  engine::Rng looks_{0xC014};
};
