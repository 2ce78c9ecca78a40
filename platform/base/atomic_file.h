// Whole-file reads and atomic rewrites of the per-user files the layer keeps, with a cross-process lock around
// read-modify-write. A rewrite goes to a temporary file in the same folder, is synced, and is renamed over the old
// file, so readers see the old or the new contents and never a mix, and a crash loses nothing.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

namespace wp {

enum class FileRead { Read, Missing, Failed };

// Largest file readWholeFile reads: far above any registry, profile or state file the layer keeps.
constexpr size_t kWholeFileLimit = size_t{16} << 20;

// Opens a file a reader is about to read without waiting (a FIFO opens at once) and refuses, with a log line,
// anything but a regular file (errno EISDIR for a folder, ENODEV for a FIFO or device) and a file over `limit`
// bytes (EFBIG), judged from its size before any byte is read. Returns the descriptor, with `st` filled, or -1
// with errno set.
int openRegularFile(const std::string &path, uint64_t limit, struct stat &st);

// Reads the whole file, opened by openRegularFile, and when asked its modification time. Failed sets `error` (an
// errno value; EFBIG past kWholeFileLimit bytes, also for a file that grows past it while it is read). Callers that
// cache a file compare the bytes: a rewrite may reuse the inode, size and clock tick of the version it replaces.
FileRead readWholeFile(const std::string &path, std::string &bytes, int &error, timespec *modified = nullptr);

// Holds an exclusive lock shared by every process that rewrites `path` (flock on "<path>.lock"), blocking until
// it is free. The lock file is removed on release.
class FileLock {
 public:
  explicit FileLock(const std::string &path);
  ~FileLock();
  FileLock(const FileLock &) = delete;
  FileLock &operator=(const FileLock &) = delete;

  bool held() const { return fd_ >= 0; }
  // The errno value that kept the lock from being taken.
  int error() const { return error_; }

 private:
  std::string lockPath_;
  int fd_ = -1;
  int error_ = 0;
};

// How far a rewrite goes before it counts as done. Durable files are synced to disk before the rename; files of
// the runtime folder, which a restart of the machine clears anyway, only need the rename's atomicity between
// processes. Deferred files (the registry and profiles, rewritten in bursts) are renamed at once, so every process
// sees the change, and synced by a lazy flush: when the process ends or syncDeferredFiles() runs, and before then
// by the kernel's own write-back.
enum class Persistence { Durable, Session, Deferred };

// What a rewrite replaces. A file the layer keeps may be a symbolic link to the user's own copy, which is rewritten
// in place of the link. A file a user names as an output is replaced at the path itself: a symbolic link there is
// replaced, not followed, and anything but a regular file (a FIFO, a device, a socket) is refused with ENODEV.
enum class ReplaceAt { LinkTarget, Path };

// The process's umask, read without changing it.
mode_t currentUmask();

// Replaces the contents of `path` atomically. An existing file keeps its permission bits, without set-user-ID,
// set-group-ID and sticky (a symbolic link keeps pointing at the file it names, unless `at` is Path); a new file gets
// `newFileMode` less the umask. Returns 0, or the errno value of the step
// that failed, in which case the old file is untouched.
int replaceFile(const std::string &path, std::string_view bytes, mode_t newFileMode,
                Persistence persistence = Persistence::Durable, ReplaceAt at = ReplaceAt::LinkTarget);
// The same with the contents given as pieces written one after the other, so large parts need not be joined first.
int replaceFile(const std::string &path, std::span<const std::string_view> pieces, mode_t newFileMode,
                Persistence persistence = Persistence::Durable, ReplaceAt at = ReplaceAt::LinkTarget);

// Syncs the files rewritten as Deferred since the last flush. Returns how many were synced.
int syncDeferredFiles();

}  // namespace wp
