#include "game/screens/CoinBurst.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

using engine::GameObject;
using engine::Vec2;

// One running coin burst. Whatever part of `addCoin` has not landed when the burst ends (normally, or
// because its routine was stopped) is credited then; `finished` makes every later landing a no-op.
struct CoinBurst::Burst {
  double remaining = 0;
  bool finished = false;
  int k = 0;                                   // the launch or flight loop's index, for the sounds' volumes
  std::vector<engine::Ref<GameObject>> coins;  // in flight or waiting to fly; empty once back in the pool
};

namespace {

void Credit(const engine::World& world, double amount) {
  if (GameManager* gm = GameManager::Instance(world)) gm->SetPlayerMoney(gm->PlayerMoney() + amount);
}

// The shares leave the sum a rounding error away from whole; once no burst is landing, money is whole again.
void Settle(const engine::World& world, const std::vector<std::shared_ptr<CoinBurst::Burst>>* others) {
  if (others)
    for (const auto& b : *others)
      if (!b->finished) return;
  GameManager* gm = GameManager::Instance(world);
  if (!gm) return;
  const double whole = std::nearbyint(gm->PlayerMoney());
  if (whole != gm->PlayerMoney()) gm->SetPlayerMoney(whole);
  gm->SaveProfile();
}

// Settles a burst however its routine ends: credits the rest and puts the coins back.
class BurstGuard {
 public:
  BurstGuard(std::shared_ptr<CoinBurst::Burst> b, CoinBurst& owner)
      : b_(std::move(b)), owner_(&owner), world_(owner.world()) {}
  ~BurstGuard() {
    if (b_->finished) return;
    b_->finished = true;
    const double rest = b_->remaining;
    b_->remaining = 0;
    // Stopped early: the payer or the whole scene is going away, so the rest goes straight into the
    // profile without raising anything into objects that may be half destroyed. A surviving counter
    // catches up by itself.
    if (GameManager* gm = GameManager::Instance(world_)) gm->CreditQuietly(rest);
    for (engine::Ref<GameObject>& ref : b_->coins) {
      GameObject* c = ref.Get();
      ref = {};
      if (!c || c->IsDestroying()) continue;
      engine::Tween::Kill(c);
      c->SetActive(false);
      if (CoinBurst* o = owner_.Get(); o && o->parts) o->parts->coinsQueue.push_back(c);
    }
  }

 private:
  std::shared_ptr<CoinBurst::Burst> b_;
  engine::Ref<CoinBurst> owner_;
  const engine::World& world_;
};

}  // namespace

void CoinBurst::FillPool() {
  if (!parts || !parts->coinTemplate.Valid() || !parts->coinHolder) return;
  for (int i = 0; i < parts->maxCoins; ++i) {
    GameObject* c = gameObject().world().Instantiate(parts->coinTemplate, &parts->coinHolder->transform());
    c->SetActive(false);
    parts->coinsQueue.push_back(c);
  }
}

GameObject* CoinBurst::TakeCoin() {
  if (!parts || parts->coinsQueue.empty()) return nullptr;
  GameObject* c = parts->coinsQueue.front();
  parts->coinsQueue.pop_front();
  return c;
}

void CoinBurst::ReturnCoin(GameObject* coin) {
  if (!coin) return;
  coin->SetActive(false);
  if (parts) parts->coinsQueue.push_back(coin);
}

int CoinBurst::BurstsInFlight() const {
  int n = 0;
  for (const auto& b : bursts_) n += b->finished ? 0 : 1;
  return n;
}

void CoinBurst::AddCoins(Vec2 collectedCoinPosition, int amount, double addCoin,
                         std::function<void()> OnAnimationComplete) {
  StartRoutine(Animate(collectedCoinPosition, amount, addCoin, std::move(OnAnimationComplete)));
}

engine::Routine CoinBurst::Animate(Vec2 collectedCoinPosition, int amount, double addCoin,
                                   std::function<void()> OnAnimationComplete) {
  auto burst = std::make_shared<Burst>();
  burst->remaining = addCoin;
  std::erase_if(bursts_, [](const auto& b) { return b->finished; });
  bursts_.push_back(burst);
  BurstGuard guard(burst, *this);
  engine::Ref<CoinBurst> self(this);
  if (amount < 0) amount = 0;
  burst->coins.assign(amount, {});

  // Launch: the coins pop up at the reward, one every 1/amount s, and scatter.
  for (int i = 0; i < amount; ++i) {
    burst->k = i;
    GameObject* coin = TakeCoin();
    if (!coin) continue;
    burst->coins[i] = coin;
    coin->SetActive(true);
    auto* rt = coin->GetComponent<engine::ui::RectTransform>();
    if (!rt) continue;
    rt->SetLocalScale(0.0f);
    rt->SetPosition(collectedCoinPosition);
    const float scale = rt->GetCanvas() ? rt->GetCanvas()->ScaleFactor() : 1.0f;
    const float spread = parts->spread;
    const Vec2 offset{looks_.Range(-spread, spread) * scale, looks_.Range(-spread, spread) * scale};
    engine::Ref<engine::ui::RectTransform> ref(rt);
    auto alive = burst;
    engine::ui::DOScale(*rt, 1.0f, 0.1f).OnComplete([ref, collectedCoinPosition, offset, amount, alive, &world = world()] {
      const int at = alive->finished ? amount : alive->k;
      SoundManager::Play(world, GameConfigs::POC_KEY, 0.75f - 0.6f * static_cast<float>(at) / static_cast<float>(amount),
                         true);
      if (auto* r = ref.Get()) engine::ui::DOMove(*r, collectedCoinPosition + offset, 0.9f);
    });
    co_await engine::Wait::Seconds(1.0f / static_cast<float>(amount));
  }
  burst->k = amount;

  // Flight: each coin goes to the counter and pays its share where it lands.
  const int n = amount;
  const double share = n > 0 ? addCoin / n : 0;
  for (int i = 0; i < n; ++i) {
    GameObject* coin = burst->coins[i].Get();
    if (coin && parts && parts->target) {
      auto* rt = coin->GetComponent<engine::ui::RectTransform>();
      auto alive = burst;
      engine::ui::DOMove(*rt, parts->target->Position(), 0.7f)
          .SetEase(parts->easeType)
          .OnComplete([self, alive, i, n, share, &world = world()] {
            GameObject* c = alive->coins[i].Get();
            if (!c) return;
            alive->coins[i] = {};
            if (CoinBurst* me = self.Get()) me->ReturnCoin(c);
            if (alive->finished) return;
            const int at = alive->k;
            SoundManager::Play(world, GameConfigs::COLLECTMONEY, 0.75f - 0.4f * static_cast<float>(at) / static_cast<float>(n),
                               true);
            Credit(world, share);
            alive->remaining -= share;
          });
    }
    co_await engine::Wait::Seconds(0.5f / static_cast<float>(n));
    burst->k = i + 1;
  }
  co_await engine::Wait::Seconds(0.55f);
  SoundManager::Play(world(), GameConfigs::KACHING_KEY, 0.75f, true);
  co_await engine::Wait::Seconds(0.25f);
  // Coins that have not landed yet (a slow frame) are settled with the rest.
  for (engine::Ref<GameObject>& ref : burst->coins) {
    GameObject* c = ref.Get();
    ref = {};
    if (!c) continue;
    engine::Tween::Kill(c);
    ReturnCoin(c);
  }
  burst->finished = true;
  Credit(world(), burst->remaining);
  burst->remaining = 0;
  Settle(world(), &bursts_);
  if (OnAnimationComplete) OnAnimationComplete();
}
