/*
 * Converts between pixel arrays and PNG data through the stb libraries. WritePng checks the size,
 * encodes with EncodePng in memory and writes the result in one atomic step; ReadPng loads the
 * whole file and decodes it.
 */
#include "engine/platform/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>

#include "engine/core/FileRead.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {

// Widening to size_t before multiplying avoids int overflow. 1920 x 1080 x 4 needs 8294400 bytes;
// a longer buffer is accepted.
bool SizeOk(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
         pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  if (!SizeOk(width, height, channels, pixels)) return {};
  std::vector<uint8_t> out;
  // stb may call this several times and passes &out back as context. Without captures the lambda
  // converts to the plain function pointer stb wants.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                        bytes + size);
  };
  if (!stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(), width * channels)) return {};
  return out;
}

bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels,
              std::string* error) {
  // EncodePng checks this too, but returns empty for either failure; testing here gives the caller
  // the exact reason.
  if (!SizeOk(width, height, channels, pixels)) {
    if (error) *error = "bad image size";
    return false;
  }
  std::vector<uint8_t> bytes = EncodePng(width, height, channels, pixels);
  if (bytes.empty()) {
    if (error) *error = "cannot encode the image";
    return false;
  }
  std::string why;
  if (!WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()), &why)) {
    if (error) *error = "cannot write " + path + ": " + why;
    return false;
  }
  return true;
}

// The output parameters are written only after decoding succeeds, so a failed read leaves them as
// they were.
bool ReadPng(const std::string& path, int& width, int& height, int& channels, std::vector<uint8_t>& pixels) {
  std::string bytes;
  if (ReadRegularFile(path, bytes) || bytes.empty()) return false;
  const std::vector<uint8_t> d(bytes.begin(), bytes.end());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(d.data(), static_cast<int>(d.size()), &w, &h, &n)) return false;
  // Files with alpha (2 or 4 channels) become 4, the others (1 or 3) become 3.
  const int want = n == 4 || n == 2 ? 4 : 3;
  stbi_uc* data = stbi_load_from_memory(d.data(), static_cast<int>(d.size()), &w, &h, &n, want);
  if (!data) return false;
  width = w;
  height = h;
  channels = want;
  // The buffer holds want channels, while n reports the file's own count, so the size must use
  // want.
  pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(want));
  stbi_image_free(data);
  return true;
}

}  // namespace engine
