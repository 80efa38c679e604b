// The browser toolchain's stand-in for floating-point to_chars gives the same text as the real one.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/core/Compat.h"

namespace {

template <class T>
std::string Real(T v, bool plain) {
  char buf[64];
  auto r = plain ? std::to_chars(buf, buf + sizeof buf, v) : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return std::string(buf, r.ptr);
}

template <class T>
std::string StandIn(T v, bool plain) {
  char buf[64];
  auto r = engine::compat::ToChars(buf, buf + sizeof buf, v, std::chars_format::scientific, plain);
  return std::string(buf, r.ptr);
}

template <class T, class Bits>
void Compare(const std::vector<T>& values) {
  int bad = 0;
  for (T v : values)
    for (bool plain : {false, true})
      if (Real(v, plain) != StandIn(v, plain) && ++bad <= 10)
        ADD_FAILURE() << std::bit_cast<Bits>(v) << ": " << Real(v, plain) << " vs " << StandIn(v, plain);
  EXPECT_EQ(bad, 0);
}

template <class T, class Bits>
std::vector<T> Values(size_t n) {
  std::mt19937_64 rng(12345);
  std::vector<T> out = {T(0), -T(0), T(1), T(0.1), T(1.1), T(1e15), T(123456789), T(1) / 3, T(2) / 3, T(1e-5), T(9.5),
                        std::numeric_limits<T>::max(), std::numeric_limits<T>::min(),
                        std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::epsilon()};
  // Any bit pattern: every exponent, subnormals, and the values next to powers of two.
  while (out.size() < n) {
    // For float the cast keeps the low 32 bits of the random number. Infinities and NaNs are
    // dropped, but the push below still runs, so the loop always advances.
    const T v = std::bit_cast<T>(static_cast<Bits>(rng()));
    if (std::isfinite(v)) out.push_back(v);
    // The range is -10000.00 to 9999.99 in hundredths; a draw of 1000050 gives 50 / 100 = 0.5.
    out.push_back(static_cast<T>(static_cast<int64_t>(rng() % 2000000) - 1000000) / 100);  // money-like
  }
  for (int e = -60; e < 60; ++e) {
    const T p = std::ldexp(T(1), e);
    out.push_back(p);
    // Below a power of two the gap between neighbours is half the gap above it, so shortest-digit
    // rounding has uneven limits there.
    out.push_back(std::nextafter(p, T(0)));
    out.push_back(std::nextafter(p, T(1e30)));
  }
  return out;
}

}  // namespace

TEST(CompatToChars, MatchesTheLibraryOnManyDoublesAndFloats) {
  Compare<double, uint64_t>(Values<double, uint64_t>(100000));
  Compare<float, uint32_t>(Values<float, uint32_t>(100000));
}

TEST(CompatToChars, SaysWhenTheBufferIsTooSmall) {
  char buf[4];
  // The text would be 1.25e-01, eight characters for a buffer of four.
  auto r = engine::compat::ToChars(buf, buf + sizeof buf, 0.125, std::chars_format::scientific, false);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}
