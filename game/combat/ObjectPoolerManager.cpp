/*
 * Fills one queue per key at Start and hands objects out by key. GetObject puts the object back at
 * the tail at once, whereas GetFromPool leaves it out until ObjectToPool, or ImpactToPool after a
 * delay, returns it. Queues hold Refs, so an object destroyed elsewhere is noticed when it reaches
 * the head.
 */
#include "game/combat/ObjectPoolerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameServices.h"

void ObjectPoolerManager::Awake() { Instance.Set(this); }

void ObjectPoolerManager::OnDestroy() {
  Instance.Release(this);
}

// Instance is already set in Awake, but until this has run the prefilled keys are missing and
// lookups for them return null.
void ObjectPoolerManager::Start() {
  pools = {{AddMoneyTxt, moneyTxt, 20}, {Smoke, smokeVFX, 20},  {BallCollect, ballCollectVFX, 7},
           {CoinCollect, coinCollectVFX, 7}, {BallBullet, zuboBullet, 10}, {HealVfx, healVfx, 15},
           {PetDie, petDieVfx, 5},         {PickTrail, pickTrailVfx, 4}};
  engine::World& world = gameObject().world();
  for (const Pool& pool : pools) {
    std::deque<engine::Ref<engine::GameObject>> queue;
    for (int i = 0; i < pool.size; ++i) {
      engine::GameObject* obj = world.Instantiate(pool.objectPrefab, &transform());
      obj->SetActive(false);
      queue.push_back(obj);
    }
    poolDictionary[pool.tag] = std::move(queue);
  }
}

// Objects destroyed by someone else are dropped from the queue rather than handed out.
engine::GameObject* ObjectPoolerManager::PopLive(std::deque<engine::Ref<engine::GameObject>>& queue) {
  // Dead entries are dropped without a replacement, so the queue gets shorter by one for each.
  while (!queue.empty()) {
    engine::GameObject* obj = queue.front().Get();
    queue.pop_front();
    if (obj && !obj->IsDestroying()) return obj;
  }
  return nullptr;
}

engine::GameObject* ObjectPoolerManager::GetObject(const std::string& key) {
  auto it = poolDictionary.find(key);
  if (it == poolDictionary.end()) return nullptr;
  engine::GameObject* obj = PopLive(it->second);
  if (!obj) return nullptr;
  obj->SetActive(true);
  // With 7 live objects in the queue, the eighth call hands out the first one again.
  it->second.push_back(obj);
  return obj;
}

void ObjectPoolerManager::GetVFX(const std::string& key, engine::Vec3 pos) {
  engine::GameObject* obj = GetObject(key);
  if (!obj) return;
  obj->transform().SetPosition(pos);
  PlayParticles(*obj);
}

void ObjectPoolerManager::PlayParticles(engine::GameObject& effect) {
  // A recycled effect may still be mid-play: the looks start it over where it now stands.
  GameServices::Of(effect.world()).looks().ReplayEffect(effect);
}

engine::GameObject* ObjectPoolerManager::GetFromPool(const std::string& key) {
  auto it = poolDictionary.find(key);
  if (it == poolDictionary.end()) return nullptr;
  engine::GameObject* obj = PopLive(it->second);
  if (obj) obj->SetActive(true);
  return obj;
}

void ObjectPoolerManager::ObjectToPool(const std::string& key, engine::GameObject* obj) {
  if (!obj) return;
  obj->SetActive(false);
  // The index operator creates a queue for a key not seen before, so objects outside the list in
  // Start become poolable on their first return.
  poolDictionary[key].push_back(obj);
}

void ObjectPoolerManager::ImpactToPool(const std::string& key, engine::GameObject* obj) {
  StartRoutine(ReturnLater(key, obj));
}

// The key is taken by value and the object as a Ref, so both stay valid across the wait; an object
// destroyed meanwhile is not returned.
engine::Routine ObjectPoolerManager::ReturnLater(std::string key, engine::Ref<engine::GameObject> obj) {
  co_await engine::Wait::Seconds(3.0f);
  if (engine::GameObject* o = obj.Get()) ObjectToPool(key, o);
}
