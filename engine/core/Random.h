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

// The game-wide generator, seeded by --seed.
class Random {
 public:
  static void InitState(uint64_t seed) { Global().Seed(seed); }
  static int Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
  static float Value() { return Global().Value(); }
  static Rng& Global();
};

}  // namespace engine
