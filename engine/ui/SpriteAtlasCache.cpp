/*
 * Keeps the painted sprite atlas and its mip levels in one file, so a later run can read it
 * instead of painting it. Save writes a header followed by the raw levels, largest first; Load
 * accepts the file only if the magic, key, dimensions, sizes and checksum all agree. Both return
 * false when the folder is empty, and failures beyond a plain mismatch leave a message in
 * problem_.
 */
#include "engine/ui/SpriteAtlasCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/FileRead.h"
#include "engine/ui/SpritesKey.h"

namespace engine::ui {

namespace {

constexpr char kMagic[8] = {'M', 'R', 'A', 'T', 'L', 'A', 'S', '1'};
constexpr size_t kKeyBytes = 64;

// Written and read as raw memory, so field order and sizes are the file format. Changing them
// calls for a new kMagic, or old files would be misread.
struct Header {
  char magic[8];
  char key[kKeyBytes];
  uint32_t width, height, levels, reserved;
  uint64_t payloadBytes, checksum;
};

// A quick 64-bit hash, word by word, chained over the levels: catches a torn or damaged file.
uint64_t Checksum(const uint8_t* p, size_t n, uint64_t h) {
  // Mixing in the length makes the split between levels count, not just their bytes.
  h ^= n;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    // Copying the word out avoids an unaligned read.
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h ^ (h >> 32);
}

constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;

void KeyBytes(const std::string& key, char out[kKeyBytes]) {
  // Shorter keys are padded with zeros so the whole field can be compared; bytes past 64 take no
  // part.
  std::memset(out, 0, kKeyBytes);
  std::memcpy(out, key.data(), std::min(key.size(), kKeyBytes));
}

size_t LevelBytes(int w, int h, size_t level) {
  // Each level halves both sides, rounding down but never below 1: 5x2 becomes 2x1, then 1x1. A
  // pixel takes 4 bytes.
  const int lw = std::max(1, w >> level), lh = std::max(1, h >> level);
  return static_cast<size_t>(lw) * lh * 4;
}

}  // namespace

SpriteAtlasCache::SpriteAtlasCache(std::string folder, std::string key) : folder_(std::move(folder)), key_(std::move(key)) {}

std::string SpriteAtlasCache::BuiltKey() { return kSpritesKey; }

std::string SpriteAtlasCache::Path() const { return folder_.empty() ? std::string() : folder_ + "/sprite-atlas.cache"; }

bool SpriteAtlasCache::Load(int width, int height, std::vector<uint8_t>& rgba,
                            std::vector<std::vector<uint8_t>>& mips) const {
  if (folder_.empty() || width <= 0 || height <= 0) return false;
  int fd = -1;
  if (OpenForReading(Path(), fd)) return false;
  // From here the stream owns the descriptor and closes it on every return. If fdopen fails there
  // is no stream, so the descriptor is closed by hand.
  std::unique_ptr<FILE, int (*)(FILE*)> f(::fdopen(fd, "rb"), &std::fclose);
  if (!f) {
    ::close(fd);
    return false;
  }
  Header h{};
  char key[kKeyBytes];
  KeyBytes(key_, key);
  // A file made for another key or size is merely out of date, so it is refused without a message.
  // The cap on levels bounds the loop and the allocations below.
  if (std::fread(&h, sizeof h, 1, f.get()) != 1 || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
      std::memcmp(h.key, key, kKeyBytes) != 0 || h.width != static_cast<uint32_t>(width) ||
      h.height != static_cast<uint32_t>(height) || h.levels > 32)
    return false;
  size_t expected = 0;
  // The header counts the levels below the full picture, so the loop includes h.levels itself.
  for (size_t l = 0; l <= h.levels; ++l) expected += LevelBytes(width, height, l);
  if (h.payloadBytes != expected) return false;
  std::vector<std::vector<uint8_t>> levels(h.levels + 1);
  uint64_t sum = kSeed;
  for (size_t l = 0; l < levels.size(); ++l) {
    levels[l].resize(LevelBytes(width, height, l));
    if (std::fread(levels[l].data(), 1, levels[l].size(), f.get()) != levels[l].size()) {
      problem_ = Path() + " is cut short";
      return false;
    }
    sum = Checksum(levels[l].data(), levels[l].size(), sum);
  }
  // Reading one byte further must hit the end of the file; trailing data counts as damage.
  if (std::fgetc(f.get()) != EOF || sum != h.checksum) {
    problem_ = Path() + " is damaged";
    return false;
  }
  // The outputs are touched only after every check has passed, so a failed load leaves the
  // caller's data as it was.
  rgba = std::move(levels[0]);
  mips.assign(std::make_move_iterator(levels.begin() + 1), std::make_move_iterator(levels.end()));
  return true;
}

bool SpriteAtlasCache::Save(int width, int height, const std::vector<uint8_t>& rgba,
                            const std::vector<std::vector<uint8_t>>& mips) const {
  // Sizes are checked against the same formula Load uses, so a picture or mip chain that Load
  // would refuse is not written.
  if (folder_.empty() || rgba.size() != LevelBytes(width, height, 0)) return false;
  for (size_t l = 0; l < mips.size(); ++l)
    if (mips[l].size() != LevelBytes(width, height, l + 1)) return false;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  KeyBytes(key_, h.key);
  h.width = static_cast<uint32_t>(width);
  h.height = static_cast<uint32_t>(height);
  h.levels = static_cast<uint32_t>(mips.size());
  h.payloadBytes = rgba.size();
  // The hash runs through the picture and then the mips, the order in which Load repeats it.
  h.checksum = Checksum(rgba.data(), rgba.size(), kSeed);
  for (const auto& m : mips) {
    h.payloadBytes += m.size();
    h.checksum = Checksum(m.data(), m.size(), h.checksum);
  }
  // Written aside and renamed over, so a reader never meets half a file.
  const std::string path = Path(), tmp = path + ".tmp" + std::to_string(::getpid());
  {
    // The process id in the name keeps two running processes from writing the same temporary file.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    for (const auto& m : mips) out.write(reinterpret_cast<const char*>(m.data()), static_cast<std::streamsize>(m.size()));
    // Closing flushes the buffer, so a full disk may only show up now; the stream is tested after
    // it.
    out.close();
    if (!out) {
      std::remove(tmp.c_str());
      problem_ = path + " cannot be written";
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    problem_ = path + " cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine::ui
