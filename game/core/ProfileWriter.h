#pragma once
// Writes encoded profile snapshots durably, so no frame waits for the disk: on a thread of its own, or,
// in a build without threads, at the frame's end (Pump). Snapshots are written in the order they were
// handed over; one not yet started is replaced by a newer one (the latest wins, as it holds everything
// the older one did).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Threads.h"

class ProfileStore;

class ProfileWriter {
 public:
  static constexpr bool kThreads = engine::kThreads;
  // ownThread false: nothing is written until Pump or Wait, on the caller's thread.
  explicit ProfileWriter(ProfileStore& store, bool ownThread = kThreads);
  // Finishes what was handed over first.
  ~ProfileWriter();
  ProfileWriter(const ProfileWriter&) = delete;
  ProfileWriter& operator=(const ProfileWriter&) = delete;

  void Submit(std::vector<uint8_t> encoded);
  // Without a thread of its own: writes the waiting snapshot now. With one: nothing.
  void Pump();
  // Returns once everything handed over is written (or failed).
  void Wait();
  // Something handed over is not written yet.
  bool Busy() const;
  // The outcome of the last finished write (true before any).
  bool LastSucceeded() const;
  std::string LastError() const;
  int WritesDone() const;

 private:
  void Run();
  void WriteOne(std::unique_lock<std::mutex>& lock);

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
