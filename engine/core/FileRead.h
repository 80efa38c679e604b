#pragma once
#include <cstddef>
#include <string>

namespace engine {

// The answer for a path that is not a regular file (a FIFO, a device, a folder), found without blocking.
inline constexpr int kNotRegularFile = -1;

// Opens a file for reading without blocking and refuses anything but a regular file, so a FIFO or a
// folder where a file should be can neither hang nor abort the game. Returns 0 with a descriptor the
// caller closes, or an errno value (ENOENT when there is nothing) or kNotRegularFile.
int OpenForReading(const std::string& path, int& fd);

// Reads the whole of a regular file of at most maxSize bytes: 0, an errno value, kNotRegularFile, or
// EFBIG when it is larger.
int ReadRegularFile(const std::string& path, std::string& out, size_t maxSize = size_t{256} << 20);

// "not a regular file", or the errno value's text.
std::string DescribeFileError(int rc);

}  // namespace engine
