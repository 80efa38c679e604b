/*
 * Implements the generator and a world's two streams. Seed spreads a 64-bit seed over the 128-bit
 * state through SplitMix, and the ranges and Value are built on NextU32, so results depend on the
 * seed and on how many draws came before.
 */
#include "engine/core/Random.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Advances x in place, which is why two calls in a row give Seed different words.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Rng::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero forever, since NextU32 only shifts, rotates and xors it.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Rng::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Rng::Range(int lo, int hi) {
  // An empty or reversed range returns lo without using up a draw.
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Scales the draw by multiply and shift: in Range(0, 10) a draw of 0x80000000 gives (2^31 * 10)
  // >> 32 = 5. The draw is below 2^32, so hi is never reached.
  return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the result reach 1.
float Rng::Value() { return static_cast<float>(NextU32() >> 8) / 16777215.0f; }

float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

namespace {
constexpr uint64_t kLooksSalt = 0x6C6F6F6B73ull;  // keeps the looks stream apart from the rules stream
}

Random::Random() : rules_(), looks_(0x9E3779B97F4A7C15ull ^ kLooksSalt) {}

void Random::InitState(uint64_t seed) {
  rules_.Seed(seed);
  looks_.Seed(seed ^ kLooksSalt);
}

Random& Random::Of(const World& world) { return world.Get<Random>(); }
Random& Random::Of(const Component& component) { return component.gameObject().world().Get<Random>(); }
Random& Random::Of(const GameObject& object) { return object.world().Get<Random>(); }

}  // namespace engine
