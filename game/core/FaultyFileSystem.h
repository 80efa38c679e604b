#pragma once
// A file system that fails a share of the profile's saves, for soak runs: a save picked by its own seeded
// draw (never the rules' stream) fails at one of its steps — a write that runs out of space half way, a sync
// or a rename that reports an I/O error. Reads are never touched.
#include <cstdint>
#include <random>

#include "game/core/ProfileStore.h"

class FaultyFileSystem : public FileSystem {
 public:
  FaultyFileSystem(double share, uint64_t seed, FileSystem& real = FileSystem::Posix());

  int Open(const std::string& path, Mode mode, int& fd) override;
  int Read(int fd, uint8_t* buf, size_t n, size_t& got) override;
  int Write(int fd, const uint8_t* buf, size_t n, size_t& written) override;
  int Flush(int fd) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Link(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  bool Exists(const std::string& path) override;

  int Saves() const { return saves_; }
  int Failed() const { return failed_; }

 private:
  enum class Step { None, Write, Sync, Rename };
  double share_;
  std::mt19937_64 rng_;
  FileSystem& real_;
  Step failAt_ = Step::None;  // the step at which the save under way fails
  int saves_ = 0, failed_ = 0;
};
