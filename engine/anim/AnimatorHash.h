#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the name's bytes: the same value on every platform and every run.
constexpr int AnimatorStringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
