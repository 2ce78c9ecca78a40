#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

#include "winport/base.h"

namespace wp {
namespace {

int writeAll(int fd, std::string_view bytes) {
  size_t off = 0;
  while (off < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    off += static_cast<size_t>(n);
  }
  return 0;
}

// The file a rewrite must replace: the target of a symbolic link, else the path itself.
std::string replaceTarget(const std::string &path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

struct DeferredFiles {
  std::mutex mutex;
  std::set<std::string> paths;
};

DeferredFiles &deferredFiles() {
  static DeferredFiles *files = [] {
    static DeferredFiles f;
    std::atexit([] { syncDeferredFiles(); });
    return &f;
  }();
  return *files;
}

int syncFile(const std::string &path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error;
}

}  // namespace

int syncDeferredFiles() {
  DeferredFiles &d = deferredFiles();
  std::set<std::string> paths;
  {
    std::lock_guard<std::mutex> guard(d.mutex);
    paths.swap(d.paths);
  }
  int synced = 0;
  for (const std::string &path : paths) {
    const size_t slash = path.find_last_of('/');
    // A file removed since has nothing left to sync.
    const int error = syncFile(path);
    if (error == ENOENT) continue;
    if (error) {
      winport_log("%s: not synced (errno %d)", path.c_str(), error);
      continue;
    }
    ++synced;
    // The folder holds the rename.
    if (slash != std::string::npos) syncFile(slash == 0 ? "/" : path.substr(0, slash));
  }
  return synced;
}

int openRegularFile(const std::string &path, uint64_t limit, struct stat &st) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  int error = fstat(fd, &st) == 0 ? 0 : errno;
  if (!error && !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    winport_log("%s: refused, not a regular file", path.c_str());
  } else if (!error && static_cast<uint64_t>(st.st_size) > limit) {
    error = EFBIG;
    winport_log("%s: refused, %lld bytes is over %llu", path.c_str(), static_cast<long long>(st.st_size),
                static_cast<unsigned long long>(limit));
  }
  if (error) {
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

FileRead readWholeFile(const std::string &path, std::string &bytes, int &error, timespec *modified) {
  struct stat st;
  const int fd = openRegularFile(path, kWholeFileLimit, st);
  if (fd < 0) {
    error = errno;
    return error == ENOENT || error == ENOTDIR ? FileRead::Missing : FileRead::Failed;
  }
  if (modified) *modified = st.st_mtim;
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // The file may grow while it is read.
    if (n < 0 || (n > 0 && static_cast<size_t>(n) > kWholeFileLimit - text.size())) {
      error = n < 0 ? errno : EFBIG;
      if (error == EFBIG) winport_log("%s: refused, over %zu bytes", path.c_str(), kWholeFileLimit);
      close(fd);
      return FileRead::Failed;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  bytes = std::move(text);
  return FileRead::Read;
}

mode_t currentUmask() {
  // Read, not set: umask(2) would change it for every thread of the process while it is looked at.
  if (std::FILE *status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    unsigned value = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &value) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(value & 0777);
  }
  return 022;
}

FileLock::FileLock(const std::string &path) : lockPath_(path + ".lock") {
  // A holder removes the lock file before it lets go, so a lock taken on a file that is no longer the one at the
  // path is worthless: take it again on the current one.
  for (;;) {
    // A link planted in the lock file's place is not followed.
    const int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      error_ = errno;
      return;
    }
    int rc;
    do { rc = flock(fd, LOCK_EX); } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      error_ = errno;
      close(fd);
      return;
    }
    struct stat held, current;
    if (fstat(fd, &held) == 0 && stat(lockPath_.c_str(), &current) == 0 && held.st_dev == current.st_dev &&
        held.st_ino == current.st_ino) {
      fd_ = fd;
      return;
    }
    close(fd);
  }
}

FileLock::~FileLock() {
  if (fd_ < 0) return;
  unlink(lockPath_.c_str());
  close(fd_);
}

int replaceFile(const std::string &path, std::string_view bytes, mode_t newFileMode, Persistence persistence,
                ReplaceAt at) {
  return replaceFile(path, std::span<const std::string_view>(&bytes, 1), newFileMode, persistence, at);
}

int replaceFile(const std::string &path, std::span<const std::string_view> pieces, mode_t newFileMode,
                Persistence persistence, ReplaceAt at) {
  struct stat st;
  if (at == ReplaceAt::Path) {
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      winport_log("%s: not replaced, not a regular file", path.c_str());
      return S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    }
  }
  const std::string target = at == ReplaceAt::Path ? path : replaceTarget(path);
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

  // A file the caller may not write, or one without any write permission (read-only), stays as it is, although
  // the folder would allow the rename. A link replaced at its path is judged as a new file.
  const bool exists =
      at == ReplaceAt::Path ? lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) : stat(target.c_str(), &st) == 0;
  if (exists && (st.st_mode & 0222) == 0) return EACCES;
  if (exists && access(target.c_str(), W_OK) != 0) return errno;
  // A replaced file keeps its permission bits, never set-user-ID, set-group-ID or sticky; a new one gets the mode
  // asked for less the umask, as open(2) would give it.
  const mode_t mode = exists ? (st.st_mode & 0777) : (newFileMode & 0777 & ~currentUmask());

  std::string pattern = folder + "/." + name + ".XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;

  int error = fchmod(fd, mode) == 0 ? 0 : errno;
  for (const std::string_view piece : pieces)
    if (!error) error = writeAll(fd, piece);
  if (!error && persistence == Persistence::Durable && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  if (!error && rename(temp.data(), target.c_str()) != 0) error = errno;
  if (error) {
    unlink(temp.data());
    return error;
  }
  if (persistence == Persistence::Deferred) {
    DeferredFiles &d = deferredFiles();
    std::lock_guard<std::mutex> guard(d.mutex);
    d.paths.insert(target);
  }
  return 0;
}

}  // namespace wp

unsigned winport_current_umask(void) { return wp::currentUmask(); }
