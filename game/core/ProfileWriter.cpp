#include "game/core/ProfileWriter.h"

#include "game/core/ProfileStore.h"

ProfileWriter::ProfileWriter(ProfileStore& store) : store_(store), thread_([this] { Run(); }) {}

ProfileWriter::~ProfileWriter() {
  {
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

void ProfileWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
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

void ProfileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stop_; });
    if (!pending_) return;  // stopping with nothing left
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
    if (!pending_) idle_.notify_all();
  }
}
