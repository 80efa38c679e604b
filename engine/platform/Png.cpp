#include "engine/platform/Png.h"

#include <array>
#include <fstream>
#include <iterator>

#include "engine/core/Paths.h"

namespace engine {

namespace {

uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

uint32_t Get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(width));
  Put32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  Chunk(out, "IHDR", ihdr);

  // Raw scanlines, each led by filter type 0.
  size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
  std::vector<uint8_t> raw;
  raw.reserve((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
               pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
  }
  // zlib stream of stored blocks.
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels,
              std::string* error) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels)) {
    if (error) *error = "bad image size";
    return false;
  }
  std::vector<uint8_t> bytes = EncodePng(width, height, channels, pixels);
  std::string why;
  if (!WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()), &why)) {
    if (error) *error = "cannot write " + path + ": " + why;
    return false;
  }
  return true;
}

bool ReadStoredPng(const std::string& path, int& width, int& height, int& channels, std::vector<uint8_t>& pixels) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 8 + 25 || d[1] != 'P' || d[2] != 'N' || d[3] != 'G') return false;
  size_t p = 8;
  std::vector<uint8_t> z;
  width = height = channels = 0;
  while (p + 12 <= d.size()) {
    uint32_t len = Get32(&d[p]);
    if (p + 12 + len > d.size()) return false;
    std::string type(d.begin() + static_cast<std::ptrdiff_t>(p + 4), d.begin() + static_cast<std::ptrdiff_t>(p + 8));
    const uint8_t* body = &d[p + 8];
    if (type == "IHDR") {
      width = static_cast<int>(Get32(body));
      height = static_cast<int>(Get32(body + 4));
      if (body[8] != 8 || (body[9] != 2 && body[9] != 6)) return false;
      channels = body[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      z.insert(z.end(), body, body + len);
    }
    p += 12 + len;
  }
  if (width <= 0 || height <= 0 || z.size() < 2) return false;
  std::vector<uint8_t> raw;
  size_t q = 2;
  for (;;) {
    if (q + 5 > z.size()) return false;
    uint8_t hdr = z[q];
    if ((hdr & 6) != 0) return false;  // compressed blocks: not ours
    size_t n = z[q + 1] | (z[q + 2] << 8);
    q += 5;
    if (q + n > z.size()) return false;
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(q), z.begin() + static_cast<std::ptrdiff_t>(q + n));
    q += n;
    if (hdr & 1) break;
  }
  size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (raw.size() < (row + 1) * static_cast<size_t>(height)) return false;
  pixels.clear();
  for (int y = 0; y < height; ++y) {
    const uint8_t* r = &raw[static_cast<size_t>(y) * (row + 1)];
    if (r[0] != 0) return false;
    pixels.insert(pixels.end(), r + 1, r + 1 + row);
  }
  return true;
}

}  // namespace engine
