/*
 * Opens and reads regular files through POSIX descriptors and turns each failure into a return
 * code; ReadRegularFile leaves the type check to OpenForReading and then owns the descriptor.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

int OpenForReading(const std::string& path, int& fd) {
  do {
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting, so the fstat check below
    // gets to refuse it.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) < 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return kNotRegularFile;
  }
  return 0;
}

int ReadRegularFile(const std::string& path, std::string& out, size_t maxSize) {
  out.clear();
  int fd = -1;
  if (int rc = OpenForReading(path, fd)) return rc;
  int rc = 0;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      rc = errno;
      break;
    }
    if (n == 0) break;
    // Checked before appending, so out never grows past maxSize; exactly maxSize bytes still pass.
    if (out.size() + static_cast<size_t>(n) > maxSize) {
      rc = EFBIG;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (rc) out.clear();
  return rc;
}

std::string DescribeFileError(int rc) { return rc == kNotRegularFile ? "not a regular file" : std::strerror(rc); }

}  // namespace engine
