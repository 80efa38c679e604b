// Feeds arbitrary bytes to the profile reader. Any input must give a record or a typed error;
// a record must survive an encode and decode unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/core/BrixGameConfig.h"
#include "game/core/Nrbf.h"
#include "game/core/UserDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  auto profile = DecodeUserData(input);
  if (profile.ok()) {
    const auto encoded = EncodeUserData(profile.value());
    auto again = DecodeUserData(encoded);
    if (!again.ok() || EncodeUserData(again.value()) != encoded) __builtin_trap();
    // Whatever a file holds, the counters and indexes play uses are in range after the load's check.
    UserData checked = profile.value();
    checked.ResetOutOfRange();
    if (!checked.ResetOutOfRange().empty() || checked.lastDay < -1 || checked.gameIndex < 1)
      __builtin_trap();
  } else if (profile.error().message.empty()) {
    __builtin_trap();
  }
  (void)nrbf::Read(input);
  (void)DecodeBrixGameConfig(input);
  return 0;
}
