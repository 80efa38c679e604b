#pragma once
// Pools of effect objects by key. Two ways to use them:
//  - ring (GetObject, GetVFX): the head object is handed out and goes straight back to the tail, so a ring
//    never runs dry; after `size` further calls the same object comes back, finished or not;
//  - take and return (GetFromPool, ObjectToPool): the object leaves its queue until it is returned.
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/WorldInstance.h"

class ObjectPoolerManager : public engine::Component {
 public:
  struct Pool {
    std::string tag;
    engine::Template objectPrefab;
    int size = 0;
  };

  static inline engine::WorldInstance<ObjectPoolerManager> Instance;

  std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;
  std::deque<Pool> pools;

  engine::Template moneyTxt;
  engine::Template smokeVFX;
  engine::Template ballCollectVFX;
  engine::Template coinCollectVFX;
  engine::Template zuboBullet;
  engine::Template healVfx;
  engine::Template petDieVfx;
  engine::Template pickTrailVfx;

  std::string AddMoneyTxt = "MoneyTxt";
  std::string Smoke = "Smoke";
  std::string BallCollect = "BallCollect";
  std::string CoinCollect = "CoinCollect";
  std::string BallBullet = "BallBullet";
  std::string HealVfx = "HealVfx";
  std::string PetDie = "PetDie";
  std::string PickTrail = "PickTrail";

  // Restarts every particle system of an effect and its children from the beginning.
  static void PlayParticles(engine::GameObject& effect);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::GameObject* GetObject(const std::string& key);
  void GetVFX(const std::string& key, engine::Vec3 pos);
  engine::GameObject* GetFromPool(const std::string& key);
  void ObjectToPool(const std::string& key, engine::GameObject* obj);
  void ImpactToPool(const std::string& key, engine::GameObject* obj);

 private:
  engine::Routine ReturnLater(std::string key, engine::Ref<engine::GameObject> obj);
  engine::GameObject* PopLive(std::deque<engine::Ref<engine::GameObject>>& queue);
};
