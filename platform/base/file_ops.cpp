// Deleting, moving and copying files.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "base/atomic_file.h"
#include "base/file_errors.h"
#include "base/file_info.h"
#include "base/paths.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

BOOL failWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Reads errno, so it must be called before anything else can change it.
BOOL failWithErrno(const std::string &path, DWORD existsError = ERROR_ALREADY_EXISTS) {
  return failWith(wp::fileErrorFromErrno(errno, path, existsError));
}

// Inode numbers repeat across file systems, so the device must match too. Two hard links to one
// file count as the same file.
bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Returns 0 or an errno value instead of setting the last error. write may take less than it was
// given, so the loop goes on with the rest.
int writeAll(int fd, const char *data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno; reporting ENOSPC ends the loop with a usable
    // error.
    if (n <= 0) return n == 0 ? ENOSPC : errno;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

// Copies until read reports the end of the file, and returns 0 or an errno value as writeAll does.
int copyData(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (const int error = writeAll(out, buffer, static_cast<size_t>(n))) return error;
  }
}

// A rename changes the folder's entries, so the folder itself must be synced for the new name to
// last. Errors are ignored because the move is already done.
void syncFolderOf(const std::string &path) {
  const int fd = open(wp::parentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Copies a file with its permissions and times, synced to disk when asked. A copy that fails part way is removed.
BOOL copyFile(const std::string &from, const std::string &to, bool failIfExists, bool sync) {
  // Only a regular file is copied: a FIFO or a device would never end.
  struct stat source, target;
  // The status in source later serves the same-file test and gives the copy its mode and times.
  const int in = wp::openRegularFile(from, UINT64_MAX, source);
  if (in < 0) return failWithErrno(from);
  // These checks come before the open below, whose O_TRUNC would empty the target; for a file
  // copied onto itself that would destroy the data.
  if (stat(to.c_str(), &target) == 0) {
    DWORD error = 0;
    if (sameFile(source, target))
      error = ERROR_SHARING_VIOLATION;
    else if (failIfExists)
      error = ERROR_FILE_EXISTS;
    else if (S_ISDIR(target.st_mode) || wp::isReadOnly(target.st_mode))
      error = ERROR_ACCESS_DENIED;
    if (error) {
      close(in);
      return failWith(error);
    }
  }
  // Mode 0600 keeps other users out until the source's mode is set at the end. O_EXCL catches a
  // target that appeared after the stat above.
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0), 0600);
  if (out < 0) {
    // Worked out before close, which may change errno.
    const DWORD error = wp::fileErrorFromErrno(errno, to, ERROR_FILE_EXISTS);
    close(in);
    return failWith(error);
  }
  int error = copyData(in, out);
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  // Set after the data, because each write would update the modification time again. The sync
  // comes later still, so that it covers mode and times too.
  if (!error && (fchmod(out, source.st_mode & 07777) != 0 || futimens(out, times) != 0)) error = errno;
  if (!error && sync && fsync(out) != 0) error = errno;
  // close can report a delayed write error, but the first error found is kept.
  if (close(out) != 0 && !error) error = errno;
  close(in);
  if (error) {
    unlink(to.c_str());
    return failWith(wp::fileErrorFromErrno(error, to));
  }
  return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI DeleteFileA(LPCSTR fileName) {
  if (!fileName) return failWith(ERROR_INVALID_PARAMETER);
  const std::string path = wp::resolvePath(fileName);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return failWithErrno(path);
  // unlink asks only for permission on the folder, so the read-only attribute is enforced here. A
  // link is exempt: the link itself is removed, not its target.
  if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && wp::isReadOnly(st.st_mode))) return failWith(ERROR_ACCESS_DENIED);
  if (unlink(path.c_str()) != 0) return failWithErrno(path);
  return TRUE;
}

// Tries a rename first and falls back to copy and delete only when the two names lie on different
// file systems.
BOOL WINAPI MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags) {
  constexpr DWORD kKnownFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
  if (!existingName || !newName || (flags & ~kKnownFlags)) return failWith(ERROR_INVALID_PARAMETER);
  const std::string from = wp::resolvePath(existingName);
  std::string to = wp::resolvePath(newName);
  struct stat source, target;
  if (lstat(from.c_str(), &source) != 0) return failWithErrno(from);
  const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  if (lstat(to.c_str(), &target) == 0) {
    if (sameFile(source, target)) {
      // The new name differs only in case and found the file itself: rename to the name as given.
      const std::string given = wp::posixPath(newName);
      // If readme.txt is to become README.txt and the lookup found /d/readme.txt, the target
      // becomes /d/README.txt. Without a slash in the given name, npos + 1 is 0 and the whole name
      // is taken.
      to = wp::parentFolder(to) + "/" + given.substr(given.find_last_of('/') + 1);
    } else if (!replace) {
      return failWith(ERROR_ALREADY_EXISTS);
    } else if (S_ISDIR(target.st_mode) || wp::isReadOnly(target.st_mode)) {
      return failWith(ERROR_ACCESS_DENIED);
    }
  }
  // RENAME_NOREPLACE lets the kernel refuse a target that was created after the lstat above.
  int rc = replace ? rename(from.c_str(), to.c_str())
                   : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && !replace && errno == EINVAL) rc = rename(from.c_str(), to.c_str());  // no RENAME_NOREPLACE here
  if (rc != 0) {
    if (errno != EXDEV) return failWithErrno(from);
    // copyFile handles regular files only, so a folder cannot move across file systems even with
    // MOVEFILE_COPY_ALLOWED.
    if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source.st_mode)) return failWith(ERROR_NOT_SAME_DEVICE);
    // copyFile has already set the last error when it fails.
    if (!copyFile(from, to, !replace, flags & MOVEFILE_WRITE_THROUGH)) return FALSE;
    // The source goes only after a complete copy. If this fails, both files remain and the call
    // reports failure.
    if (unlink(from.c_str()) != 0) return failWithErrno(from);
  }
  if (flags & MOVEFILE_WRITE_THROUGH) syncFolderOf(to);
  return TRUE;
}

// Without MOVEFILE_REPLACE_EXISTING, an existing target other than the file itself gives
// ERROR_ALREADY_EXISTS.
BOOL WINAPI MoveFileA(LPCSTR existingName, LPCSTR newName) {
  return MoveFileExA(existingName, newName, MOVEFILE_COPY_ALLOWED);
}

BOOL WINAPI CopyFileA(LPCSTR existingName, LPCSTR newName, BOOL failIfExists) {
  if (!existingName || !newName) return failWith(ERROR_INVALID_PARAMETER);
  // The copy is not synced, so its data may still be in the system's cache on return.
  return copyFile(wp::resolvePath(existingName), wp::resolvePath(newName), failIfExists != FALSE, false);
}

}  // extern "C"
