/*
 * Passes file calls to a real file system and makes some saves fail on purpose. Opening for
 * writing starts a save and decides its fate; the chosen step then fails once and clears the mark,
 * so later calls go through. Calls must follow the order of a save for the fault to land where it
 * was drawn.
 */
#include "game/core/FaultyFileSystem.h"

#include <cerrno>

FaultyFileSystem::FaultyFileSystem(double share, uint64_t seed, FileSystem& real)
    : share_(share), rng_(seed ^ 0x5eedfa11u), real_(real) {}

int FaultyFileSystem::Open(const std::string& path, Mode mode, int& fd) {
  if (mode == Mode::Write) {  // a save begins with its temporary file
    ++saves_;
    failAt_ = Step::None;
    // The draw lies in [0, 1), so a share of 0 fails no save and a share of 1 fails each one.
    if (std::uniform_real_distribution<double>(0, 1)(rng_) < share_) {
      // 0, 1 or 2 plus one maps to Write, Sync or Rename; None is skipped. Reordering the enum
      // would break this.
      failAt_ = static_cast<Step>(1 + std::uniform_int_distribution<int>(0, 2)(rng_));
      ++failed_;
    }
  }
  return real_.Open(path, mode, fd);
}

int FaultyFileSystem::Read(int fd, uint8_t* buf, size_t n, size_t& got) { return real_.Read(fd, buf, n, got); }

int FaultyFileSystem::Write(int fd, const uint8_t* buf, size_t n, size_t& written) {
  if (failAt_ != Step::Write) return real_.Write(fd, buf, n, written);
  failAt_ = Step::None;
  // Half the data really reaches the file: of 100 bytes, 50 are passed on before the error,
  // leaving a truncated file as a full disk would.
  if (n > 1) real_.Write(fd, buf, n / 2, written);
  return ENOSPC;
}

int FaultyFileSystem::Flush(int fd) { return real_.Flush(fd); }

int FaultyFileSystem::Sync(int fd) {
  if (failAt_ != Step::Sync) return real_.Sync(fd);
  failAt_ = Step::None;
  return EIO;
}

int FaultyFileSystem::Close(int fd) { return real_.Close(fd); }

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (failAt_ != Step::Rename) return real_.Rename(from, to);
  failAt_ = Step::None;
  return EIO;
}

int FaultyFileSystem::Link(const std::string& from, const std::string& to) { return real_.Link(from, to); }
int FaultyFileSystem::Remove(const std::string& path) { return real_.Remove(path); }
bool FaultyFileSystem::Exists(const std::string& path) { return real_.Exists(path); }
