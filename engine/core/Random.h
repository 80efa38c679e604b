#pragma once
// Seedable random numbers (xoshiro128**). Integer ranges exclude the upper bound;
// float ranges and Value() include both ends.
#include <cstdint>

namespace engine {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]

 private:
  uint32_t s_[4];
};

class World;
class Component;
class GameObject;

// A world's two streams, both seeded by --seed: Random::Of(world) or Random::Of(component). Rules()
// decides what happens (battles, spawns) and is what Range and Value draw from; Looks() picks sound and
// effect variety, so no sound or effect can ever change a battle.
class Random {
 public:
  static Random& Of(const World& world);
  static Random& Of(const Component& component);  // its world's
  static Random& Of(const GameObject& object);    // its world's

  Random();
  void InitState(uint64_t seed);
  int Range(int minInclusive, int maxExclusive) { return rules_.Range(minInclusive, maxExclusive); }
  float Range(float minInclusive, float maxInclusive) { return rules_.Range(minInclusive, maxInclusive); }
  float Value() { return rules_.Value(); }
  Rng& Rules() { return rules_; }
  Rng& Looks() { return looks_; }

 private:
  Rng rules_, looks_;
};

}  // namespace engine
