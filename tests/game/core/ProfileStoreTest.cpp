/*
 * Tests that a ProfileStore save either replaces the profile whole or leaves the old one, and that
 * a load falls back to the backup or a new profile without losing an unreadable file. FaultyFs
 * sits between the store and the real file system and fails a chosen call; WithMoney makes records
 * that the tests tell apart by one number. Tests prepare files in a TempDir, run Load or Save,
 * then compare bytes and often the directory listing, which also shows leftover temporary files.
 * The last test kills a saving child process and loads what it left.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "TestSupport.h"
#include "game/core/ProfileStore.h"
#include "game/core/UserDataCodec.h"
#include "game/core/GameLogSink.h"

using testsupport::ListDir;
using testsupport::LogCapture;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

// The values index both calls and kOpNames, so the order must match the names and kOpCount must
// stay last.
enum Op { kOpen, kRead, kWrite, kFlush, kSync, kClose, kRename, kLink, kRemove, kOpCount };
const char* kOpNames[] = {"open", "read", "write", "flush", "fsync", "close", "rename", "link", "remove"};

// Passes calls to the real file system, failing the n-th call of one operation, or every write
// once the disk is "full".
class FaultyFs : public FileSystem {
 public:
  Op failOp = kOpen;
  int failAt = 0;  // 1-based; 0 never
  // Returned as the call's result, in the errno form that strerror turns into text later.
  int failErr = EIO;
  int failTimes = 1;  // consecutive failing calls from failAt
  bool diskFull = false;
  // Counts calls that pass as well, so a test can place a failure relative to those already made.
  int calls[kOpCount] = {};

  int Open(const std::string& p, Mode m, int& fd) override { return Hit(kOpen) ? failErr : real_.Open(p, m, fd); }
  int Read(int fd, uint8_t* b, size_t n, size_t& got) override {
    return Hit(kRead) ? failErr : real_.Read(fd, b, n, got);
  }
  int Write(int fd, const uint8_t* b, size_t n, size_t& written) override {
    if (Hit(kWrite)) return failErr;
    if (diskFull) {
      // The first call gets half the bytes in, as a nearly full disk does.
      if (n > 1 && !wroteWhenFull_) {
        wroteWhenFull_ = true;
        return real_.Write(fd, b, n / 2, written);
      }
      // A caller that goes on with the rest after the short write meets the error here.
      return ENOSPC;
    }
    return real_.Write(fd, b, n, written);
  }
  int Flush(int fd) override { return Hit(kFlush) ? failErr : real_.Flush(fd); }
  int Sync(int fd) override { return Hit(kSync) ? failErr : real_.Sync(fd); }
  int Close(int fd) override {
    // The real close runs even when a failure is reported, otherwise the descriptor would leak.
    int rc = real_.Close(fd);
    return Hit(kClose) ? failErr : rc;
  }
  int Rename(const std::string& a, const std::string& b) override {
    return Hit(kRename) ? failErr : real_.Rename(a, b);
  }
  int Link(const std::string& a, const std::string& b) override { return Hit(kLink) ? failErr : real_.Link(a, b); }
  int Remove(const std::string& p) override { return Hit(kRemove) ? failErr : real_.Remove(p); }
  bool Exists(const std::string& p) override { return real_.Exists(p); }

 private:
  bool Hit(Op op) {
    // Counting comes first, so failAt 1 with failTimes 2 fails calls 1 and 2 and lets call 3
    // through.
    const int n = ++calls[op];
    return op == failOp && failAt > 0 && n >= failAt && n < failAt + failTimes;
  }
  FileSystem& real_ = FileSystem::Posix();
  bool wroteWhenFull_ = false;
};

UserData WithMoney(double money) {
  UserData d;
  d.playerMoney = money;
  return d;
}

}  // namespace

TEST(ProfileStore, MissingFileGivesNewProfileWithWarning) {
  TempDir dir;
  LogCapture log;
  ProfileStore store(dir / "player.quillon");
  LoadResult r = store.Load();
  EXPECT_EQ(r.outcome, LoadOutcome::Missing);
  EXPECT_EQ(r.data, UserData{});
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Saved file not found in " + store.Path() + " Generate Zero Data"));
  EXPECT_TRUE(ListDir(dir.path()).empty());  // nothing is written by a load
}

TEST(ProfileStore, SavesReplaceTheRecordAndKeepThePreviousAsBackup) {
  TempDir dir;
  LogCapture log;
  ProfileStore store(dir / "player.quillon");
  ASSERT_TRUE(store.Save(WithMoney(1)));
  ASSERT_TRUE(store.Save(WithMoney(2)));
  EXPECT_EQ(ReadBytes(store.Path()), EncodeUserData(WithMoney(2)));  // one record, not appended
  EXPECT_EQ(ReadBytes(store.BackupPath()), EncodeUserData(WithMoney(1)));
  EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"player.quillon", "player.quillon.bak"}));

  // A second store has nothing in memory, so the value must come from the file.
  ProfileStore again(store.Path());
  LoadResult r = again.Load();
  EXPECT_EQ(r.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(r.data.playerMoney, 2);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Saved file found in " + store.Path()));
}

TEST(ProfileStore, UnreadableOrWrongTypeProfileIsKeptAsideAndBackupLoaded) {
  // One input is too short to be a stream, the other is a well-formed stream of another class;
  // both must be treated alike.
  const std::vector<uint8_t> garbage = {0, 1, 2, 3};
  const auto wrongType = ReadBytes(testsupport::Fixture("wrongtype.nrbf"));
  for (const auto& bad : {garbage, wrongType}) {
    TempDir dir;
    LogCapture log;
    const std::string path = dir / "player.quillon";
    WriteBytes(path, bad);
    WriteBytes(path + ".bak", EncodeUserData(WithMoney(7)));
    ProfileStore store(path);
    LoadResult r = store.Load();
    EXPECT_EQ(r.outcome, LoadOutcome::FromBackup);
    EXPECT_EQ(r.data.playerMoney, 7);
    ASSERT_EQ(r.keptAside.size(), 1u);
    EXPECT_EQ(ReadBytes(r.keptAside[0]), bad);
    EXPECT_NE(r.keptAside[0].find("player.quillon.bad-"), std::string::npos);
    EXPECT_TRUE(log.Has(LogLevel::Error, "kept as " + r.keptAside[0]));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Loaded the backup profile"));

    // The next save writes the profile again and leaves the good backup as it was.
    ASSERT_TRUE(store.Save(WithMoney(8)));
    EXPECT_EQ(ReadBytes(path + ".bak"), EncodeUserData(WithMoney(7)));
    EXPECT_EQ(ReadBytes(r.keptAside[0]), bad);
  }
}

// An error of the moment says nothing about the file: it is read again once, and if that fails too it is
// neither moved nor replaced, whatever the game saves later.
TEST(ProfileStore, ReadErrorsAreRetriedOnceAndNeverTakenForCorruption) {
  struct Case {
    Op op;
    int err;
    int failTimes;
    LoadOutcome outcome;
  };
  // Two failures outlast the single retry; one is absorbed by it and the profile loads.
  for (const Case& c : {Case{kOpen, EACCES, 2, LoadOutcome::ReadFailed}, Case{kOpen, EMFILE, 2, LoadOutcome::ReadFailed},
                        Case{kOpen, ENFILE, 2, LoadOutcome::ReadFailed}, Case{kRead, EIO, 2, LoadOutcome::ReadFailed},
                        Case{kOpen, EACCES, 1, LoadOutcome::Loaded}, Case{kRead, EIO, 1, LoadOutcome::Loaded}}) {
    SCOPED_TRACE(std::string(kOpNames[c.op]) + " " + std::strerror(c.err) + " x" + std::to_string(c.failTimes));
    TempDir dir;
    LogCapture log;
    const std::string path = dir / "player.quillon";
    const auto good = EncodeUserData(WithMoney(42));
    WriteBytes(path, good);
    WriteBytes(path + ".bak", EncodeUserData(WithMoney(41)));
    FaultyFs fs;
    fs.failOp = c.op;
    fs.failAt = 1;
    fs.failErr = c.err;
    fs.failTimes = c.failTimes;
    ProfileStore store(path, fs);
    LoadResult r = store.Load();
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_TRUE(r.keptAside.empty());
    if (c.outcome == LoadOutcome::Loaded) {
      EXPECT_EQ(r.data.playerMoney, 42);
      continue;
    }
    // Calls 1 and 2 were spent on the profile, so call 3, which is for the backup, goes through.
    EXPECT_EQ(r.data.playerMoney, 41) << "plays on from the backup";
    EXPECT_EQ(r.problem, std::strerror(c.err));
    // The injected failures are used up by now, so this refusal comes from what the store
    // remembers of the load. Without it the save would replace a profile that may be perfectly
    // good.
    EXPECT_FALSE(store.Save(WithMoney(1)));
    EXPECT_NE(store.LastError().find(std::strerror(c.err)), std::string::npos) << store.LastError();
    EXPECT_EQ(ReadBytes(path), good);
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"player.quillon", "player.quillon.bak"}));
  }
}

// A FIFO in the profile's place must not block the open; it is set aside like any unreadable profile.
TEST(ProfileStore, NonRegularProfileIsSetAsideWithoutBlocking) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir / "player.quillon";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ProfileStore store(path);
  LoadResult r = store.Load();
  EXPECT_EQ(r.outcome, LoadOutcome::FreshAfterBad);
  ASSERT_EQ(r.keptAside.size(), 1u);
  EXPECT_TRUE(log.Has(LogLevel::Error, "not a regular file"));
  // Setting the FIFO aside freed the path, so a regular file can take its place.
  EXPECT_TRUE(store.Save(WithMoney(3)));
  EXPECT_EQ(ReadBytes(path), EncodeUserData(WithMoney(3)));
}

TEST(ProfileStore, BothUnreadableGiveNewProfileAndKeepBothFiles) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir / "player.quillon";
  std::vector<std::string> keptAll;
  for (int round = 0; round < 2; ++round) {  // twice in the same second: no name is reused
    // The round number makes the files of the two rounds differ, so a mix-up or an overwrite shows
    // in the byte checks.
    const std::vector<uint8_t> main = {9, 9, static_cast<uint8_t>(round)};
    const std::vector<uint8_t> bak = {8, 8, static_cast<uint8_t>(round)};
    WriteBytes(path, main);
    WriteBytes(path + ".bak", bak);
    ProfileStore store(path);
    LoadResult r = store.Load();
    EXPECT_EQ(r.outcome, LoadOutcome::FreshAfterBad);
    EXPECT_EQ(r.data, UserData{});
    ASSERT_EQ(r.keptAside.size(), 2u);
    EXPECT_EQ(ReadBytes(r.keptAside[0]), main);
    EXPECT_EQ(ReadBytes(r.keptAside[1]), bak);
    keptAll.insert(keptAll.end(), r.keptAside.begin(), r.keptAside.end());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "starting a new profile"));
    ASSERT_TRUE(store.Save(WithMoney(3)));
  }
  // No .bak is counted: both files were set aside and the save found nothing to back up.
  EXPECT_EQ(ListDir(dir.path()).size(), 1u + keptAll.size());  // the new profile and the four bad files
  for (const auto& k : keptAll) EXPECT_TRUE(FileSystem::Posix().Exists(k)) << k;
}

TEST(ProfileStore, MissingProfileWithBackupLoadsTheBackup) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir / "player.quillon";
  WriteBytes(path + ".bak", EncodeUserData(WithMoney(5)));
  LoadResult r = ProfileStore(path).Load();
  EXPECT_EQ(r.outcome, LoadOutcome::FromBackup);
  EXPECT_EQ(r.data.playerMoney, 5);
}

// A bad profile found by a save (no load before) is kept aside, never made the backup.
TEST(ProfileStore, SaveKeepsAnUnreadableCurrentFileAside) {
  TempDir dir;
  const std::string path = dir / "player.quillon";
  WriteBytes(path, {1, 2, 3});
  WriteBytes(path + ".bak", EncodeUserData(WithMoney(4)));
  LogCapture log;
  ASSERT_TRUE(ProfileStore(path).Save(WithMoney(6)));
  EXPECT_EQ(ReadBytes(path + ".bak"), EncodeUserData(WithMoney(4)));
  EXPECT_EQ(ListDir(dir.path()).size(), 3u);
}

TEST(ProfileStore, EveryInjectedFailureLeavesTheOldFileIntact) {
  for (Op op : {kOpen, kWrite, kFlush, kSync, kClose, kRename, kLink}) {
    for (bool loadedFirst : {true, false}) {
      bool succeeded = false;
      // The failure moves one call later each turn until a save gets through; 20 is only a
      // ceiling, and the check after the loop fails if it is reached without success.
      for (int n = 1; n <= 20 && !succeeded; ++n) {
        SCOPED_TRACE(std::string(kOpNames[op]) + " #" + std::to_string(n) + (loadedFirst ? " after load" : ""));
        TempDir dir;
        LogCapture log;
        const std::string path = dir / "player.quillon";
        ASSERT_TRUE(ProfileStore(path).Save(WithMoney(1)));
        ASSERT_TRUE(ProfileStore(path).Save(WithMoney(2)));
        const auto old = ReadBytes(path);
        FaultyFs fs;
        ProfileStore store(path, fs);
        if (loadedFirst) {
          ASSERT_EQ(store.Load().outcome, LoadOutcome::Loaded);
        }
        fs.failOp = op;
        // Calls made by the load are skipped: if it opened once, n = 2 fails open number 3, the
        // second one of the save.
        fs.failAt = fs.calls[op] + n;
        // Success means the failing call was not reached or the store found another way, as it can
        // for links; the result must be complete in both cases.
        if (store.Save(WithMoney(3))) {
          succeeded = true;
          EXPECT_EQ(ReadBytes(path), EncodeUserData(WithMoney(3)));
          EXPECT_EQ(ReadBytes(path + ".bak"), old);
        } else {
          EXPECT_EQ(ReadBytes(path), old);
          EXPECT_TRUE(log.Has(LogLevel::Error, "Could not save the profile"));
          // The same store object must recover once the fault is gone.
          fs.failAt = 0;
          ASSERT_TRUE(store.Save(WithMoney(4)));
          EXPECT_EQ(ReadBytes(path), EncodeUserData(WithMoney(4)));
        }
        EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"player.quillon", "player.quillon.bak"}));
      }
      EXPECT_TRUE(succeeded) << kOpNames[op];
    }
  }
}

TEST(ProfileStore, FullDiskFailsTheSaveCleanly) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir / "player.quillon";
  ASSERT_TRUE(ProfileStore(path).Save(WithMoney(1)));
  const auto old = ReadBytes(path);
  FaultyFs fs;
  fs.diskFull = true;
  ProfileStore store(path, fs);
  EXPECT_FALSE(store.Save(WithMoney(2)));
  EXPECT_EQ(ReadBytes(path), old);
  // Neither the half-written file nor an early backup may be left behind.
  EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"player.quillon"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, std::strerror(ENOSPC)));
  fs.diskFull = false;
  EXPECT_TRUE(store.Save(WithMoney(2)));
  EXPECT_EQ(ReadBytes(path), EncodeUserData(WithMoney(2)));
}

TEST(ProfileStore, BackupIsCopiedWhereLinksAreNotSupported) {
  TempDir dir;
  const std::string path = dir / "player.quillon";
  ASSERT_TRUE(ProfileStore(path).Save(WithMoney(1)));
  FaultyFs fs;
  fs.failOp = kLink;
  // EPERM is what link() gives on a file system without hard links.
  fs.failErr = EPERM;
  fs.failAt = 1;
  ASSERT_TRUE(ProfileStore(path, fs).Save(WithMoney(2)));
  EXPECT_EQ(ReadBytes(path + ".bak"), EncodeUserData(WithMoney(1)));
  EXPECT_EQ(ReadBytes(path), EncodeUserData(WithMoney(2)));
}

// A child saves a rising counter and reports each confirmed save; the parent kills it at
// random moments. Every load must give the last confirmed save or the one after it.
TEST(ProfileStore, KilledDuringSavesNeverLosesAConfirmedSave) {
  TempDir dir;
  const std::string path = dir / "player.quillon";
  // The first child needs a file to load, or it would exit with status 3.
  ASSERT_TRUE(ProfileStore(path).Save(WithMoney(0)));

  // Scale the kill window to this machine's save time.
  auto t0 = std::chrono::steady_clock::now();
  {
    ProfileStore s(path);
    // Zero is saved each time so that the file still agrees with confirmed = 0 below.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(s.Save(WithMoney(0)));
  }
  const auto saveUs =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 20;
  std::mt19937 rng(12345);
  // With saves of 200 us the range is 0 to 1500 us, so a kill can land before the first save, in
  // the middle of one or after several.
  std::uniform_int_distribution<long> delay(0, 300 + 6 * saveUs);

  int64_t confirmed = 0;
  int64_t progressed = 0;
  const int rounds = testsupport::kUnderAsan ? 150 : 1000;
  for (int iter = 0; iter < rounds; ++iter) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      GameLogSink quiet([](LogLevel, const std::string&) {});
      ProfileStore s(path);
      LoadResult r = s.Load();
      // _exit skips the exit handlers and buffered output copied from the parent.
      if (r.outcome != LoadOutcome::Loaded) _exit(3);
      UserData d = r.data;
      for (;;) {
        d.playerMoney += 1;
        if (s.Save(d)) {
          int64_t v = static_cast<int64_t>(d.playerMoney);
          // Sent only after Save returned true. Eight bytes go into a pipe as a unit, so the kill
          // cannot leave half a number.
          if (write(fds[1], &v, sizeof v) != sizeof v) _exit(4);
        }
      }
    }
    // The parent must drop its write end, or the read loop below would wait forever instead of
    // seeing the end of the pipe.
    close(fds[1]);
    usleep(static_cast<useconds_t>(delay(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Exits 3 and 4 end here, so a child that could not load or report does not count as a killed
    // one.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    // The pipe keeps its contents after the child's death, so reports made just before the kill
    // are still read.
    int64_t v;
    while (read(fds[0], &v, sizeof v) == sizeof v) confirmed = std::max(confirmed, v);
    close(fds[0]);

    LogCapture log;
    LoadResult r = ProfileStore(path).Load();
    ASSERT_EQ(r.outcome, LoadOutcome::Loaded) << "iteration " << iter;
    const auto money = static_cast<int64_t>(r.data.playerMoney);
    // One more than confirmed is right when the kill fell between the finished save and its
    // report.
    ASSERT_TRUE(money == confirmed || money == confirmed + 1)
        << "iteration " << iter << ": loaded " << money << ", last confirmed " << confirmed;
    if (money > confirmed) ++progressed;
    // The next child starts from the loaded value, so the check must too.
    confirmed = money;
  }
  // Guards against a pass in which the kills came too early for saves to happen: 1000 rounds need
  // more than 100.
  EXPECT_GT(confirmed, rounds / 10) << "the children hardly ever completed a save";
  RecordProperty("saves", static_cast<int>(confirmed));
  RecordProperty("unconfirmed_saves_found", static_cast<int>(progressed));
}
