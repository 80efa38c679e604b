/*
 * Passes encoded snapshots through one slot, pending_, guarded by mutex_. Submit fills the slot
 * and wakes Run, which calls WriteOne; when thread_ is not joinable, Pump or Wait calls WriteOne
 * on the caller's thread instead. The result fields change under the same lock, so the getters can
 * be called during a write.
 */
#include "game/core/ProfileWriter.h"

#include "game/core/ProfileStore.h"

ProfileWriter::ProfileWriter(ProfileStore& store, bool ownThread) : store_(store) {
#if MR_THREADS
  if (ownThread) thread_ = std::thread([this] { Run(); });
#else
  (void)ownThread;
#endif
}

ProfileWriter::~ProfileWriter() {
  if (!thread_.joinable()) {
    Wait();
    return;
  }
  {
    // Run tests stop_ only after finding the slot empty, so a waiting snapshot is still written
    // before the join returns.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ProfileWriter::Submit(std::vector<uint8_t> encoded) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(encoded);
  }
  wake_.notify_one();
}

void ProfileWriter::Pump() {
  if (thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  if (pending_) WriteOne(lock);
}

void ProfileWriter::Wait() {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) {
    if (pending_) WriteOne(lock);
    return;
  }
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

bool ProfileWriter::Busy() const {
  std::lock_guard lock(mutex_);
  return pending_ || writing_;
}

bool ProfileWriter::LastSucceeded() const {
  std::lock_guard lock(mutex_);
  return lastOk_;
}

std::string ProfileWriter::LastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

int ProfileWriter::WritesDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}

// Needs the lock held and pending_ filled. The lock is dropped for the disk write so Submit need
// not wait; writing_ keeps Busy and Wait aware of it.
void ProfileWriter::WriteOne(std::unique_lock<std::mutex>& lock) {
  std::vector<uint8_t> bytes = std::move(*pending_);
  pending_.reset();
  writing_ = true;
  lock.unlock();
  const bool ok = store_.SaveEncoded(bytes);
  const std::string error = ok ? std::string() : store_.LastError();
  lock.lock();
  writing_ = false;
  lastOk_ = ok;
  lastError_ = error;
  ++done_;
}

void ProfileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stop_; });
    if (!pending_) return;  // stopping with nothing left
    WriteOne(lock);
    // A snapshot submitted during the write keeps waiters asleep for another round.
    if (!pending_) idle_.notify_all();
  }
}
