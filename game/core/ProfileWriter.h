#pragma once
// Writes encoded profile snapshots durably on a thread of its own, so no frame waits for the disk.
// Snapshots are written in the order they were handed over; one not yet started is replaced by a newer
// one (the latest wins, as it holds everything the older one did).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ProfileStore;

class ProfileWriter {
 public:
  explicit ProfileWriter(ProfileStore& store);
  // Finishes what was handed over first.
  ~ProfileWriter();
  ProfileWriter(const ProfileWriter&) = delete;
  ProfileWriter& operator=(const ProfileWriter&) = delete;

  void Submit(std::vector<uint8_t> encoded);
  // Returns once everything handed over is written (or failed).
  void Wait();
  // The outcome of the last finished write (true before any).
  bool LastSucceeded() const;
  std::string LastError() const;
  int WritesDone() const;

 private:
  void Run();

  ProfileStore& store_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<std::vector<uint8_t>> pending_;
  bool writing_ = false;
  bool stop_ = false;
  bool lastOk_ = true;
  std::string lastError_;
  int done_ = 0;
  std::thread thread_;
};
