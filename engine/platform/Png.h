#pragma once
// A small PNG writer (stored deflate blocks, no compression library needed) and a reader for the
// files it writes, for screenshots and tests.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `pixels` holds rows from the top, `channels` (3 or 4) bytes a pixel. Written atomically.
bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels,
              std::string* error = nullptr);
std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels);
// Reads 8-bit RGB/RGBA PNGs whose image data uses stored (uncompressed) deflate blocks, as WritePng makes.
bool ReadStoredPng(const std::string& path, int& width, int& height, int& channels, std::vector<uint8_t>& pixels);

}  // namespace engine
