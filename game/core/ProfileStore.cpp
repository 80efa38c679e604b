/*
 * Saves and loads one profile so that an interrupted write, a bad file or a read error does not
 * cost the player their record. File access goes through FileSystem, whose calls return 0 or an
 * errno value that travels up to the log and to lastError_. A save writes a temporary file, checks
 * the current one if it is not yet known to be good, links or copies it to the backup, renames the
 * new one into place and syncs the folder. A load tries the profile, then the backup, then starts
 * a new record. The flags mainKnownGood_, backupKnownBad_ and savesBlocked_ carry what a load
 * learned into later saves.
 */
#include "game/core/ProfileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/core/FileRead.h"
#include "engine/core/Paths.h"
#include "game/core/LogUtils.h"
#include "game/core/UserDataCodec.h"

namespace {

class PosixFileSystem final : public FileSystem {
 public:
  int Open(const std::string& path, Mode mode, int& fd) override {
    if (mode == Mode::Read) return engine::OpenForReading(path, fd);
    // The mode 0600 counts only when O_CREAT makes the file; an existing one keeps its
    // permissions. A folder is opened read-only because it is opened just to be synced.
    const int flags = O_CLOEXEC | (mode == Mode::Write ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY | O_DIRECTORY);
    do {
      fd = ::open(path.c_str(), flags, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
  }

  int Read(int fd, uint8_t* buf, size_t n, size_t& got) override {
    ssize_t r;
    do {
      r = ::read(fd, buf, n);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return errno;
    // Zero bytes with a zero result means end of file, and ReadWholeFile stops on it.
    got = static_cast<size_t>(r);
    return 0;
  }

  int Write(int fd, const uint8_t* buf, size_t n, size_t& written) override {
    ssize_t r;
    do {
      r = ::write(fd, buf, n);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return errno;
    written = static_cast<size_t>(r);
    return 0;
  }

  // Write goes straight to the system call, so no buffer of ours is left to hand over; durability
  // comes from Sync.
  int Flush(int) override { return 0; }
  int Sync(int fd) override { return ::fsync(fd) < 0 ? errno : 0; }
  // Linux releases the descriptor even when close reports EINTR, so it is not retried.
  int Close(int fd) override { return ::close(fd) < 0 && errno != EINTR ? errno : 0; }
  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) < 0 ? errno : 0;
  }
  // Unlike rename, link fails with EEXIST when the target exists, so LinkOrCopy clears its
  // temporary name first.
  int Link(const std::string& from, const std::string& to) override {
    return ::link(from.c_str(), to.c_str()) < 0 ? errno : 0;
  }
  int Remove(const std::string& path) override { return ::unlink(path.c_str()) < 0 ? errno : 0; }
  // Errors other than "not there", such as EACCES, count as existing. Load then treats an
  // unreachable profile as unreadable, not as missing, and does not start over on top of it. lstat
  // also makes a dangling symbolic link count.
  bool Exists(const std::string& path) override {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
  }
};

std::string Errno(int rc) { return engine::DescribeFileError(rc); }

// Writes, flushes, fsyncs and closes a new file; removes it again on any failure.
int WriteSynced(FileSystem& fs, const std::string& path, std::span<const uint8_t> bytes) {
  int fd = -1;
  int rc = fs.Open(path, FileSystem::Mode::Write, fd);
  if (rc) return rc;
  size_t done = 0;
  while (!rc && done < bytes.size()) {
    size_t n = 0;
    rc = fs.Write(fd, bytes.data() + done, bytes.size() - done, n);
    // A write that takes nothing and reports no error would keep this loop running forever.
    if (!rc && n == 0) rc = EIO;
    done += n;
  }
  if (!rc) rc = fs.Flush(fd);
  if (!rc) rc = fs.Sync(fd);
  // The descriptor is closed on failure too, and a close error is reported only if nothing failed
  // earlier.
  int closed = fs.Close(fd);
  if (!rc) rc = closed;
  if (rc) fs.Remove(path);
  return rc;
}

// Errors that mean "no hard link here", for which a copy may still work: EXDEV is another file
// system, EMLINK too many links. Others, such as a full disk, go back to the caller.
bool LinkUnsupported(int rc) {
  return rc == EPERM || rc == EOPNOTSUPP || rc == ENOTSUP || rc == EXDEV || rc == EMLINK || rc == ENOSYS;
}

// The stamp has one-second steps, so two calls can give the same text; KeepAside adds a number
// then. The epoch would give 19700101-000000.
std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

std::string DescribeFileError(int rc) { return Errno(rc); }

FileSystem& FileSystem::Posix() {
  static PosixFileSystem fs;
  return fs;
}

int ReadWholeFile(FileSystem& fs, const std::string& path, std::vector<uint8_t>& out, size_t maxSize) {
  out.clear();
  int fd = -1;
  int rc = fs.Open(path, FileSystem::Mode::Read, fd);
  if (rc) return rc;
  uint8_t buf[16384];
  for (;;) {
    size_t got = 0;
    rc = fs.Read(fd, buf, sizeof buf, got);
    if (rc || got == 0) break;
    // Checked before the insert, so the buffer never grows past maxSize. A file of exactly maxSize
    // bytes passes, and one byte more gives EFBIG.
    if (out.size() + got > maxSize) {
      rc = EFBIG;
      break;
    }
    out.insert(out.end(), buf, buf + got);
  }
  fs.Close(fd);
  if (rc) out.clear();
  return rc;
}

ProfileStore::ProfileStore(std::string path, FileSystem& fs) : path_(std::move(path)), fs_(fs) {
  // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so SyncFolder has a folder to open
  // in each case.
  auto slash = path_.rfind('/');
  folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
}

// Callers branch on the error code: Io means leave the file alone, any other code means its
// content is bad and it may be moved aside. Load also relies on the message ending in ": " and the
// reason.
nrbf::Result<UserData> ProfileStore::ReadProfile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (int rc = ReadWholeFile(fs_, path, bytes, kMaxFileSize)) {
    // Content that is not a profile (not a regular file, far too large) is bad data; anything else is an
    // error of the moment that says nothing about the file.
    const auto code = rc == FileSystem::kNotRegular || rc == EFBIG ? nrbf::ErrorCode::BadValue : nrbf::ErrorCode::Io;
    return nrbf::Error{code, "cannot read " + path + ": " + Errno(rc)};
  }
  return DecodeUserData(bytes);
}

std::optional<std::string> ProfileStore::KeepAside(const std::string& path) {
  const std::string base = path + ".bad-" + UtcStamp();
  for (int n = 0; n < 1000; ++n) {
    std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    // Rename would silently replace an earlier kept file, so taken names are skipped: first the
    // plain stamp, then "-1" up to "-999".
    if (fs_.Exists(name)) continue;
    if (int rc = fs_.Rename(path, name)) {
      LogUtils::LogError("Could not move " + path + " aside to " + name + ": " + Errno(rc));
      return std::nullopt;
    }
    return name;
  }
  return std::nullopt;
}

// A rename changes the folder, not the file, so the file's own fsync does not make the new name
// durable.
int ProfileStore::SyncFolder() {
  int fd = -1;
  int rc = fs_.Open(folder_, FileSystem::Mode::Directory, fd);
  if (rc) return rc;
  rc = fs_.Sync(fd);
  // Some file systems cannot fsync a folder; the renames are then as durable as they get.
  if (rc == EINVAL) rc = 0;
  int closed = fs_.Close(fd);
  return rc ? rc : closed;
}

// `to` gets the content of `from` through a temporary name, so it is never half written.
int ProfileStore::LinkOrCopy(const std::string& from, const std::string& to) {
  const std::string tmp = to + ".tmp";
  // A leftover temporary file would make Link fail with EEXIST.
  fs_.Remove(tmp);
  int rc = fs_.Link(from, tmp);
  if (LinkUnsupported(rc)) {
    std::vector<uint8_t> bytes;
    rc = ReadWholeFile(fs_, from, bytes, kMaxFileSize);
    if (!rc) rc = WriteSynced(fs_, tmp, bytes);
  }
  if (!rc) rc = fs_.Rename(tmp, to);
  // Also after success: renaming a link onto another link of the same file does nothing.
  fs_.Remove(tmp);
  return rc;
}

int ProfileStore::Backup() {
  const std::string bak = BackupPath();
  // Load could not move this bad backup away, so that is tried again before the name is reused. If
  // it still fails, the save stops instead of overwriting the file.
  if (backupKnownBad_ && fs_.Exists(bak)) {
    if (!KeepAside(bak)) return EIO;
  }
  backupKnownBad_ = false;
  return LinkOrCopy(path_, bak);
}

// Runs when the new file is already renamed into place but the folder sync failed. The save is
// reported as failed, so the old state is put back: the previous file from the backup, or no file
// if there was none.
void ProfileStore::RestoreAfterFailedSync(bool hadMain) {
  if (hadMain) {
    // The backup made by this save holds the old file.
    if (int rc = LinkOrCopy(BackupPath(), path_)) {
      LogUtils::LogError("Could not restore " + path_ + " from its backup: " + Errno(rc));
    }
  } else {
    fs_.Remove(path_);
    mainKnownGood_ = false;
  }
  SyncFolder();
}

bool ProfileStore::Save(const UserData& data) { return SaveEncoded(EncodeUserData(data)); }

bool ProfileStore::SaveEncoded(std::span<const uint8_t> bytes) {
  const std::string tmp = TempPath();
  if (savesBlocked_) {
    lastError_ = "the saved progress could not be read (" + blockedReason_ + ")";
    LogUtils::LogError("Not saving the profile to " + path_ + ": it could not be read at start, so it is kept as it is");
    return false;
  }
  // For failures up to and including the rename, while the temporary file may still exist. The
  // player's text gets only the system's reason; the log also names the step.
  auto fail = [&](const std::string& what, int rc) {
    fs_.Remove(tmp);
    lastError_ = Errno(rc);
    LogUtils::LogError("Could not save the profile to " + path_ + ": " + what + ": " + Errno(rc));
    return false;
  };
  // The new record is complete and synced before the current file or the backup is touched, so a
  // full disk here costs neither.
  if (int rc = WriteSynced(fs_, tmp, bytes)) return fail("writing " + tmp, rc);

  bool hadMain = fs_.Exists(path_);
  if (hadMain && !mainKnownGood_) {
    // Only a good file may become the backup; a bad one is kept aside instead.
    auto current = ReadProfile(path_);
    if (!current) {
      // A read error says nothing about the content, so the file is neither moved nor replaced.
      if (current.error().code == nrbf::ErrorCode::Io) return fail("reading the current file", EIO);
      auto aside = KeepAside(path_);
      if (!aside) return fail("moving the unreadable current file aside", EIO);
      LogUtils::LogError("The profile " + path_ + " was unreadable (" + current.error().Describe() + "); kept as " +
                         *aside);
      // With the bad file moved away there is nothing to back up. It also keeps
      // RestoreAfterFailedSync from putting an older backup in its place.
      hadMain = false;
    }
  }
  if (hadMain) {
    if (int rc = Backup()) return fail("backing up the current file", rc);
  }
  // After Backup both names may share one file. The rename points only path_ at the new file, so
  // the backup keeps the old content.
  if (int rc = fs_.Rename(tmp, path_)) return fail("renaming " + tmp, rc);
  mainKnownGood_ = true;
  if (int rc = SyncFolder()) {
    RestoreAfterFailedSync(hadMain);
    lastError_ = Errno(rc);
    LogUtils::LogError("Could not save the profile to " + path_ + ": syncing the folder: " + Errno(rc));
    return false;
  }
  lastError_.clear();
  engine::Paths::NoteDurableWrite();
  return true;
}

LoadResult ProfileStore::Load() {
  // Leftovers of an interrupted save; the profile or its backup holds the confirmed record.
  fs_.Remove(TempPath());
  // The temporary name LinkOrCopy uses when it makes the backup.
  fs_.Remove(BackupPath() + ".tmp");

  LoadResult res;
  const bool mainExists = fs_.Exists(path_);
  if (mainExists) {
    LogUtils::Log("Saved file found in " + path_);
    auto r = ReadProfile(path_);
    if (!r && r.error().code == nrbf::ErrorCode::Io) {
      LogUtils::LogWarning(r.error().Describe() + "; trying once more");
      r = ReadProfile(path_);
    }
    if (r) {
      mainKnownGood_ = true;
      res.data = std::move(r.value());
      res.outcome = LoadOutcome::Loaded;
      return res;
    }
    res.error = r.error();
    if (r.error().code == nrbf::ErrorCode::Io) {
      // The file may be perfectly good: never move or replace it. Play on from the backup if it reads,
      // and save nothing this run.
      savesBlocked_ = true;
      res.outcome = LoadOutcome::ReadFailed;
      // Keeps only the reason: "cannot read p: Permission denied" becomes "Permission denied". The
      // search runs from the end because the path may hold ": " too.
      const auto colon = r.error().message.rfind(": ");
      res.problem = colon == std::string::npos ? r.error().message : r.error().message.substr(colon + 2);
      blockedReason_ = res.problem;
      LogUtils::LogError("The profile " + path_ + " could not be read (" + r.error().Describe() +
                         "); it is left as it is and progress will not be saved");
      if (fs_.Exists(BackupPath())) {
        if (auto b = ReadProfile(BackupPath())) res.data = std::move(b.value());
      }
      return res;
    }
    // If the move fails, mainKnownGood_ is still false, so the next save checks the file again and
    // retries the move before replacing it.
    auto aside = KeepAside(path_);
    if (aside) res.keptAside.push_back(*aside);
    LogUtils::LogError("The profile " + path_ + " is unreadable (" + r.error().Describe() + "); " +
                       (aside ? "kept as " + *aside : std::string("left in place")));
  }
  const std::string bak = BackupPath();
  if (fs_.Exists(bak)) {
    auto r = ReadProfile(bak);
    if (r) {
      LogUtils::LogWarning((mainExists ? "Loaded the backup profile "
                                       : "Saved file not found in " + path_ + "; loaded the backup profile ") +
                           bak);
      res.data = std::move(r.value());
      // Once the bad profile is moved away, the next save finds no current file and skips Backup,
      // so this good backup stays until the save after that.
      res.outcome = LoadOutcome::FromBackup;
      return res;
    }
    auto aside = KeepAside(bak);
    if (aside) {
      res.keptAside.push_back(*aside);
    } else {
      // Tells Backup not to overwrite this file without trying to move it again.
      backupKnownBad_ = true;
    }
    LogUtils::LogError("The backup profile " + bak + " is unreadable (" + r.error().Describe() + "); " +
                       (aside ? "kept as " + *aside : std::string("left in place")));
  } else if (!mainExists) {
    LogUtils::LogWarning("Saved file not found in " + path_ + " Generate Zero Data");
    res.outcome = LoadOutcome::Missing;
    return res;
  }
  // Reached when at least one of the two files existed and neither could be used.
  LogUtils::LogWarning("No readable profile in " + path_ + "; starting a new profile");
  res.outcome = LoadOutcome::FreshAfterBad;
  return res;
}
