// Saves off the frame: the writer thread writes in order, the newest waiting record wins, loads wait
// for it, and a failed write shows at the next save.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "game/core/GameUtility.h"
#include "game/core/PreferenceConfig.h"
#include "game/core/ProfileStore.h"
#include "game/core/ProfileWriter.h"
#include "game/core/UserDataCodec.h"

namespace {

// The real file system, whose fsync can be held until released, and made to fail.
class GatedFs : public FileSystem {
 public:
  int Open(const std::string& p, Mode m, int& fd) override { return real_.Open(p, m, fd); }
  int Read(int fd, uint8_t* b, size_t n, size_t& got) override { return real_.Read(fd, b, n, got); }
  // Fails with the code for a full disk before anything reaches the real file.
  int Write(int fd, const uint8_t* b, size_t n, size_t& w) override { return failWrites ? ENOSPC : real_.Write(fd, b, n, w); }
  int Flush(int fd) override { return real_.Flush(fd); }
  // Counts and announces the call before waiting at the gate, so a test can tell that a write is
  // under way while it is held. The wait gives up the mutex, which lets the test thread call
  // Release meanwhile.
  int Sync(int fd) override {
    std::unique_lock lock(m_);
    ++syncsStarted_;
    cv_.notify_all();
    cv_.wait(lock, [this] { return open_; });
    return real_.Sync(fd);
  }
  int Close(int fd) override { return real_.Close(fd); }
  int Rename(const std::string& a, const std::string& b) override { return real_.Rename(a, b); }
  int Link(const std::string& a, const std::string& b) override { return real_.Link(a, b); }
  int Remove(const std::string& p) override { return real_.Remove(p); }
  bool Exists(const std::string& p) override { return real_.Exists(p); }

  void Hold() {
    std::lock_guard lock(m_);
    open_ = false;
  }
  void Release() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }
  // Counts syncs started since this object was made, not finished ones; it returns at once if
  // enough have already begun.
  void WaitForSyncs(int n) {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return syncsStarted_ >= n; });
  }
  int SyncsStarted() {
    std::lock_guard lock(m_);
    return syncsStarted_;
  }
  // Atomic because the test thread sets it while a writer thread may be reading it.
  std::atomic<bool> failWrites = false;

 private:
  FileSystem& real_ = FileSystem::Posix();
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = true;
  int syncsStarted_ = 0;
};

// The process id keeps parallel runs apart, and leftovers of an earlier run are removed first. The
// closing slash matters, as callers append the file name directly.
std::string TempFolder(const char* name) {
  auto d = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d.string() + "/";
}

// The amount serves as a mark that tells which record ended up on disk.
UserData WithMoney(double money) {
  UserData d;
  d.playerMoney = money;
  return d;
}

TEST(ProfileWriter, WritesInOrderAndTheNewestWaitingRecordWins) {
  GatedFs fs;
  const std::string dir = TempFolder("mr_writer_");
  ProfileStore store(dir + "p.dat", fs);
  ProfileWriter writer(store);
  // The gate closes before the first Submit; otherwise that write might finish before the others
  // are queued, and the count would vary.
  fs.Hold();
  writer.Submit(EncodeUserData(WithMoney(1)));
  fs.WaitForSyncs(1);  // the first record is being written
  writer.Submit(EncodeUserData(WithMoney(2)));
  writer.Submit(EncodeUserData(WithMoney(3)));  // replaces 2, never started
  fs.Release();
  writer.Wait();
  // Three records but two writes: 1 was already under way, and 3 took the place of 2.
  EXPECT_EQ(writer.WritesDone(), 2);
  EXPECT_TRUE(writer.LastSucceeded());
  // A second store on the real file system, so the value comes from the file and not from the
  // writer's memory.
  ProfileStore reader(dir + "p.dat");
  EXPECT_EQ(reader.Load().data.playerMoney, 3);
  std::filesystem::remove_all(dir);
}

// Wait returns only once the write under way has finished, not when nothing is left waiting.
TEST(ProfileWriter, WaitReturnsOnlyAfterTheWriteUnderWay) {
  GatedFs fs;
  const std::string dir = TempFolder("mr_writer_wait_");
  ProfileStore store(dir + "p.dat", fs);
  ProfileWriter writer(store);
  fs.Hold();
  writer.Submit(EncodeUserData(WithMoney(1)));
  fs.WaitForSyncs(1);  // being written, nothing waiting
  // -1 means that Wait has not returned; an early return would store 0, as no write is done yet.
  std::atomic<int> doneWhenReturned = -1;
  std::thread waiter([&] {
    writer.Wait();
    doneWhenReturned = writer.WritesDone();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // EXPECT, not ASSERT: leaving here would destroy a thread that is not joined, which ends the
  // process, and the gate would stay shut.
  EXPECT_EQ(doneWhenReturned, -1) << "Wait returned while the disk still held the write";
  fs.Release();
  waiter.join();
  EXPECT_EQ(doneWhenReturned, 1);
  std::filesystem::remove_all(dir);
}

TEST(ProfileWriter, WithoutAThreadTheNewestRecordIsWrittenOnlyWhenPumped) {
  GatedFs fs;
  const std::string dir = TempFolder("mr_writer_inline_");
  ProfileStore store(dir + "p.dat", fs);
  ProfileWriter writer(store, /*ownThread=*/false);
  writer.Submit(EncodeUserData(WithMoney(1)));
  writer.Submit(EncodeUserData(WithMoney(2)));
  EXPECT_TRUE(writer.Busy());
  EXPECT_EQ(fs.SyncsStarted(), 0) << "nothing is written while the frame runs";
  writer.Pump();
  EXPECT_FALSE(writer.Busy());
  EXPECT_EQ(writer.WritesDone(), 1);
  writer.Pump();  // nothing waiting: no write
  writer.Submit(EncodeUserData(WithMoney(3)));
  // Without a thread, Wait does the pending write itself.
  writer.Wait();
  // One write from the first Pump and one from Wait; the empty Pump added none.
  EXPECT_EQ(writer.WritesDone(), 2);
  EXPECT_EQ(ProfileStore(dir + "p.dat").Load().data.playerMoney, 3);
  writer.Submit(EncodeUserData(WithMoney(4)));
  fs.failWrites = true;
  writer.Pump();
  EXPECT_FALSE(writer.LastSucceeded());
  EXPECT_FALSE(writer.LastError().empty());
  std::filesystem::remove_all(dir);
}

TEST(ProfileWriter, BackgroundSavesLoadAfterTheLastWriteAndReportAFailureAtTheNextSave) {
  GatedFs fs;
  const std::string dir = TempFolder("mr_bgsaves_");
  GameUtility::SetFileSystem(fs);
  GameUtility::SetPersistentDataPath(dir);
  GameUtility::SetBackgroundSaves(true);
  fs.Hold();
  // True means only that the record was accepted. The gate is shut, so nothing can be durable yet.
  EXPECT_TRUE(GameUtility::SavePlayerData(WithMoney(10)));  // handed over; the disk is still busy
  fs.WaitForSyncs(1);
  EXPECT_TRUE(GameUtility::SavePlayerData(WithMoney(20)));
  fs.Release();
  EXPECT_EQ(GameUtility::LoadPlayerData().playerMoney, 20) << "a load waits for the last save";

  fs.failWrites = true;
  EXPECT_TRUE(GameUtility::SavePlayerData(WithMoney(30)));
  GameUtility::WaitForSaves();
  // The false is about record 30. Record 40 is still handed over and fails in its turn.
  EXPECT_FALSE(GameUtility::SavePlayerData(WithMoney(40))) << "the failed write shows at the next save";
  EXPECT_FALSE(GameUtility::LastSaveError().empty());
  // Must finish before the failure is switched off, or 40 might still reach the disk and leave no
  // failed record to repeat.
  GameUtility::WaitForSaves();  // 40 failed too
  fs.failWrites = false;
  // The result is not checked here, since this call is the one that can still report the failure
  // of the previous 40. Once the load has waited for the good write, the next save returns true.
  GameUtility::SavePlayerData(WithMoney(40));  // the same record again is written, not skipped
  EXPECT_EQ(GameUtility::LoadPlayerData().playerMoney, 40);
  EXPECT_TRUE(GameUtility::SavePlayerData(WithMoney(40)));

  GameUtility::SetBackgroundSaves(false);
  // GameUtility keeps using the file system it was given, and fs dies with this test, so the real
  // one is put back first.
  GameUtility::SetFileSystem(FileSystem::Posix());
  std::filesystem::remove_all(dir);
}

TEST(ProfileWriter, HeldSavesBecomeOneWriteOfTheNewestRecord) {
  GatedFs fs;
  const std::string dir = TempFolder("mr_heldsaves_");
  GameUtility::SetFileSystem(fs);
  GameUtility::SetPersistentDataPath(dir);
  GameUtility::SetBackgroundSaves(true);
  GameUtility::HoldSaves();
  // Held saves are accepted and return true, each replacing the one before, so only 3 is left to
  // write.
  for (double m : {1.0, 2.0, 3.0}) EXPECT_TRUE(GameUtility::SavePlayerData(WithMoney(m)));
  EXPECT_FALSE(std::filesystem::exists(dir + std::string(PreferenceConfig::PLAYER_DATA))) << "nothing written while held";
  GameUtility::ReleaseSaves();
  GameUtility::WaitForSaves();
  // Three separate writes would have given six syncs.
  EXPECT_EQ(fs.SyncsStarted(), 2) << "one durable write: the file and its folder";
  EXPECT_EQ(GameUtility::LoadPlayerData().playerMoney, 3);
  GameUtility::SetBackgroundSaves(false);
  GameUtility::SetFileSystem(FileSystem::Posix());
  std::filesystem::remove_all(dir);
}

}  // namespace
