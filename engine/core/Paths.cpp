/*
 * Stores the data folder path and replaces files by way of a temporary file beside the target.
 * Failures up to the rename go through one helper, which removes the temporary file and leaves the
 * target as it was.
 */
#include "engine/core/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

// The size test keeps a lone "/" whole, while "/data//" becomes "/data".
void Paths::SetPersistentDataPath(std::string p) {
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  persistent_ = std::move(p);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  auto fail = [&](const char* what, const std::string& tmp) {
    if (error) {
      std::string e = what;
      e.append(" ").append(tmp).append(": ").append(std::strerror(errno));
      *error = std::move(e);
    }
    if (!tmp.empty()) ::unlink(tmp.c_str());
    return false;
  };
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open", tmp);
  size_t off = 0;
  while (off < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return fail("write", tmp);
    }
    // write may take fewer bytes than asked, so the next pass goes on from off.
    off += static_cast<size_t>(n);
  }
  // Must come before the rename, or a crash could leave the final name on incomplete data.
  if (::fsync(fd) != 0) { ::close(fd); return fail("fsync", tmp); }
  if (::close(fd) != 0) return fail("close", tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", tmp);
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  if (dir.empty()) dir = std::filesystem::path(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failed folder sync is not reported: the rename has already put the new content in place.
  if (dfd >= 0) { ::fsync(dfd); ::close(dfd); }
  Paths::NoteDurableWrite();
  return true;
}

}  // namespace engine
