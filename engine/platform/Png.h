#pragma once
// PNG files for screenshots and tests, through stb_image_write and stb_image.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `pixels` holds rows from the top, `channels` (3 or 4) bytes a pixel. Written atomically.
bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels,
              std::string* error = nullptr);
// Compressed PNG bytes; empty on a bad size.
std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels);
// Reads an 8-bit PNG; `channels` is the file's own (3 or 4; grey files come as 3).
bool ReadPng(const std::string& path, int& width, int& height, int& channels, std::vector<uint8_t>& pixels);

}  // namespace engine
