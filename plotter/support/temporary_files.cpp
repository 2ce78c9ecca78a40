#include "support/temporary_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>

#include <winport.h>

inline namespace kv_support {

namespace {

constexpr char kPrefix[] = "KVX";

bool IsTemporaryFileName(const char *name) {
  if (std::strncmp(name, kPrefix, 3) != 0) return false;
  size_t digits = 0;
  for (name += 3; std::isxdigit(static_cast<unsigned char>(*name)) && !std::islower(static_cast<unsigned char>(*name));
       ++name)
    ++digits;
  return digits >= 1 && digits <= 4 && std::strcmp(name, ".tmp") == 0;
}

// The names of the files this process holds (in whatever folder: a name left alone elsewhere only waits for a later
// sweep). A held file whose contents were replaced by a rename no longer carries the lock on its name, so a sweep
// asks here first.
std::set<std::string> &HeldFiles() {
  static auto *held = new std::set<std::string>;
  return *held;
}

std::string NameOf(const std::string &path) { return path.substr(path.find_last_of("/\\") + 1); }

// The file opened for its lock without following a link or waiting on a FIFO; -1 when it is not a regular file.
int OpenForLock(const std::string &path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string kv_TemporaryFolder() {
  char folder[MAX_PATH];
  const DWORD length = GetTempPathA(sizeof folder, folder);
  return length > 0 && length < sizeof folder ? std::string(folder) : std::string(".");
}

bool TemporaryFile::Make(const std::string &folder) {
  Release();
  kv_RemoveLeftTemporaryFilesIn(folder);
  char name[MAX_PATH];
  if (GetTempFileNameA(folder.c_str(), kPrefix, 0, name) == 0) return false;
  const int fd = OpenForLock(name);
  if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    winport_log("%s: the new temporary file cannot be locked", name);
    if (fd >= 0) close(fd);
    DeleteFileA(name);
    return false;
  }
  path_ = name;
  lock_ = fd;
  HeldFiles().insert(NameOf(path_));
  return true;
}

bool TemporaryFile::MoveOver(const std::string &target) {
  if (path_.empty()) return false;
  struct stat st {};
  const mode_t mode = lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                          ? st.st_mode & 0777
                          : 0666 & ~static_cast<mode_t>(winport_current_umask());
  if (chmod(path_.c_str(), mode) != 0) {
    winport_log("%s: the mode of its new contents cannot be set (errno %d)", target.c_str(), errno);
    return false;
  }
  if (!MoveFileExA(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return false;
  Release();
  return true;
}

void TemporaryFile::Release() {
  HeldFiles().erase(NameOf(path_));
  if (lock_ >= 0) close(lock_);
  lock_ = -1;
  path_.clear();
}

int kv_RemoveLeftTemporaryFilesIn(const std::string &folder) {
  std::string stem = folder;
  if (!stem.empty() && stem.back() != '/' && stem.back() != '\\') stem += '/';
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((stem + "KVX*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int removed = 0;
  do {
    if (!IsTemporaryFileName(found.cFileName)) continue;
    const std::string path = stem + found.cFileName;
    if (HeldFiles().count(found.cFileName) != 0) continue;
    const int fd = OpenForLock(path);
    if (fd < 0) continue;
    // A writer that still runs holds its lock; one that is gone holds none.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0) {
      ++removed;
      winport_log("%s: removed, left by a writer that is gone", path.c_str());
    }
    close(fd);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return removed;
}

}  // namespace kv_support
