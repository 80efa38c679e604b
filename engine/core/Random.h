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

// The game's two streams, both seeded by --seed. Rules() decides what happens (battles, spawns) and is
// what Range and Value draw from; Looks() picks sound and effect variety, so no sound or effect can ever
// change a battle.
class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive) { return Rules().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Rules().Range(minInclusive, maxInclusive); }
  static float Value() { return Rules().Value(); }
  static Rng& Rules();
  static Rng& Looks();
  static Rng& Global() { return Rules(); }
};

}  // namespace engine
