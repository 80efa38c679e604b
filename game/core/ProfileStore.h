#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FileRead.h"
#include "game/core/Nrbf.h"
#include "game/core/UserData.h"

// The file operations the store needs; each returns 0 or an errno value. Tests put a faulty
// one in to fail the n-th call or fill the disk.
class FileSystem {
 public:
  enum class Mode { Read, Write /* create or truncate */, Directory };

  // Open's answer for a path that is not a regular file (a FIFO, a device, a folder), found without blocking.
  static constexpr int kNotRegular = engine::kNotRegularFile;

  virtual ~FileSystem() = default;
  virtual int Open(const std::string& path, Mode mode, int& fd) = 0;
  virtual int Read(int fd, uint8_t* buf, size_t n, size_t& got) = 0;
  virtual int Write(int fd, const uint8_t* buf, size_t n, size_t& written) = 0;
  // Hands buffered data to the system (a no-op for unbuffered files).
  virtual int Flush(int fd) = 0;
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Link(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;

  static FileSystem& Posix();
};

// The text of an errno value or of FileSystem::kNotRegular.
std::string DescribeFileError(int rc);

// Reads a whole file of at most maxSize bytes. Returns 0 or an errno value (EFBIG when larger).
int ReadWholeFile(FileSystem& fs, const std::string& path, std::vector<uint8_t>& out, size_t maxSize);

enum class LoadOutcome {
  Loaded,        // the profile file was good
  Missing,       // no profile, no backup: a new profile
  FromBackup,    // the profile was bad or missing, the backup was good
  FreshAfterBad,  // the profile and the backup were bad: a new profile
  ReadFailed      // the profile could not be read (an I/O error, not bad content): it is left alone and
                  // this store saves nothing; the data is the backup's if that was readable, else new
};

struct LoadResult {
  UserData data;
  LoadOutcome outcome = LoadOutcome::Missing;
  std::vector<std::string> keptAside;  // bad files moved to new names
  std::optional<nrbf::Error> error;    // why the profile file was rejected
  std::string problem;                 // for the player when saves will not work, e.g. "Permission denied"
};

// Durable storage of the profile at one path, with the previous good file kept at path + ".bak".
// A save writes path + ".tmp", fsyncs it, hard-links the current file to the backup (copying
// where links are not supported), renames the temporary file over the profile and fsyncs the
// folder, so a crash at any moment leaves the old record or the new one in place.
class ProfileStore {
 public:
  static constexpr size_t kMaxFileSize = 4u << 20;  // profiles are a few KB

  explicit ProfileStore(std::string path, FileSystem& fs = FileSystem::Posix());

  const std::string& Path() const { return path_; }
  std::string BackupPath() const { return path_ + ".bak"; }
  std::string TempPath() const { return path_ + ".tmp"; }

  // True when the record is on disk. On failure the file is as it was and a later save may work.
  bool Save(const UserData& data);
  // The same for a record already encoded (EncodeUserData).
  bool SaveEncoded(std::span<const uint8_t> bytes);
  // Why the last save failed, short, for the player ("No space left on device").
  const std::string& LastError() const { return lastError_; }
  // After a load that could not read the profile, saves are refused so the file is never replaced.
  bool SavesBlocked() const { return savesBlocked_; }
  // Never fails: a bad file is kept aside under a new name, the backup is tried, and otherwise
  // a new profile is returned.
  LoadResult Load();

 private:
  nrbf::Result<UserData> ReadProfile(const std::string& path);
  std::optional<std::string> KeepAside(const std::string& path);
  int Backup();
  int LinkOrCopy(const std::string& from, const std::string& to);
  int SyncFolder();
  void RestoreAfterFailedSync(bool hadMain);

  std::string path_;
  FileSystem& fs_;
  std::string folder_;
  bool mainKnownGood_ = false;   // the file at path_ is one we read or wrote as good
  bool backupKnownBad_ = false;  // a bad backup we could not move aside
  bool savesBlocked_ = false;
  std::string blockedReason_;
  std::string lastError_;
};
