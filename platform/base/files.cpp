// File handles: CreateFileA and the synchronous read, write, seek and size calls on the handles it gives.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "base/close_handle.h"
#include "base/file_errors.h"
#include "base/file_info.h"
#include "base/handle_table.h"
#include "base/paths.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

// The state of one open file. It owns the descriptor, and the handle table and running calls share
// it through FileRef.
struct FileObject {
  int fd = -1;
  bool canRead = false;
  bool canWrite = false;
  // What this handle lets other opens do; sharingAllows compares it with their access.
  DWORD share = 0;
  // Device and inode identify the file whatever path it was opened by, so sharing is also checked
  // across hard links.
  dev_t device = 0;
  ino_t inode = 0;
  std::string deleteOnClose;  // the path to remove when the handle closes, or ""

  // Runs when the last FileRef goes, which may be after the handle was closed. It also closes the
  // descriptor when CreateFileA gives up after opening. Unlinking an open file is fine on POSIX:
  // the data lasts until the last descriptor closes.
  ~FileObject() {
    if (!deleteOnClose.empty()) unlink(deleteOnClose.c_str());
    if (fd >= 0) close(fd);
  }
};

// Shared, so a call in progress keeps its file open when another thread closes the handle.
using FileRef = std::shared_ptr<FileObject>;
wp::HandleStore<FileRef, wp::HandleKind::File> g_files;

// Copies the reference under the lock, so the file stays open for the caller once the lock is
// released. On null the last error is already set, and callers just return their failure value.
FileRef fileOf(HANDLE handle) {
  std::lock_guard<std::recursive_mutex> lock(wp::handles::tableMutex());
  const FileRef *ref = g_files.get(handle);
  if (!ref) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return *ref;
}

// The entry taken out is dropped at once, so the file closes here unless a call in progress still
// holds a reference. A handle that is not in the table gives false.
bool closeFile(HANDLE handle) { return g_files.take(handle) != nullptr; }

// Registers the closer during static initialisation. The comma expression only supplies a value
// for the constant.
[[maybe_unused]] const bool g_registered = (wp::setHandleCloser(wp::HandleKind::File, closeFile), true);

bool failWith(DWORD error) {
  SetLastError(error);
  return false;
}

// Whether a new open agrees with the share modes of the handles already open on the same file, both ways.
// Called under the handle table's lock.
bool sharingAllows(const FileObject &file) {
  bool allowed = true;
  wp::handles::forEach(wp::HandleKind::File, [&](uint32_t, void *object) {
    // The table stores FileRef objects, so the pointer leads to a shared pointer and needs two
    // dereferences.
    const FileObject &other = **static_cast<FileRef *>(object);
    if (other.device != file.device || other.inode != file.inode) return;
    // If an open handle reads and shares only reading, a new writer is refused by its share mode.
    // A new reader that shares nothing is refused too, because the open handle already reads.
    if ((file.canRead && !(other.share & FILE_SHARE_READ)) || (file.canWrite && !(other.share & FILE_SHARE_WRITE)) ||
        (other.canRead && !(file.share & FILE_SHARE_READ)) || (other.canWrite && !(file.share & FILE_SHARE_WRITE)))
      allowed = false;
  });
  return allowed;
}

// Opens or creates the file as the disposition asks, without truncating it yet. `existed` tells whether the call
// found the file. Returns the descriptor or -1 with errno set.
int openFor(const std::string &path, int flags, DWORD disposition, mode_t mode, bool &existed) {
  // These two dispositions succeed only on a file that is there. The value has meaning only when
  // the open succeeds.
  existed = disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING;
  // O_EXCL makes an existing name fail with EEXIST, which CreateFileA reports as
  // ERROR_FILE_EXISTS.
  if (disposition == CREATE_NEW) return open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
  if (existed) return open(path.c_str(), flags);
  // CREATE_ALWAYS and OPEN_ALWAYS: open what is there, else create it; retry when another process races us.
  for (int attempt = 0; attempt < 16; ++attempt) {
    // A single open with O_CREAT would not tell whether the file was there, so the plain open and
    // the exclusive create are separate steps. Any error other than ENOENT is final.
    int fd = open(path.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) {
      existed = true;
      return fd;
    }
    fd = open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
    // EEXIST means the file appeared between the two opens, so the next round tries to open it.
    if (fd >= 0 || errno != EEXIST) {
      existed = false;
      return fd;
    }
  }
  // After 16 lost races the caller sees ERROR_SHARING_VIOLATION, the translation of EBUSY.
  errno = EBUSY;
  return -1;
}

// The new position of a seek, checked; false with the last error set when it is not reachable.
bool seekTarget(const FileObject &file, int64_t distance, DWORD method, int64_t &target) {
  // Only computes the target and leaves the position alone, so callers can make further checks
  // before seekTo moves it.
  int64_t base = 0;
  if (method == FILE_CURRENT) {
    base = lseek(file.fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat st;
    base = fstat(file.fd, &st) == 0 ? st.st_size : -1;
  } else if (method != FILE_BEGIN) {
    return failWith(ERROR_INVALID_PARAMETER);
  }
  // Only a failed lseek or fstat makes base negative, so errno belongs to that call.
  if (base < 0) return failWith(wp::fileErrorFromErrno(errno, {}));
  // Signed overflow is undefined in C++, so the sum is checked: position 1 plus the largest
  // distance fails here. A target past the end of the file is allowed.
  if (__builtin_add_overflow(base, distance, &target)) return failWith(ERROR_INVALID_PARAMETER);
  if (target < 0) return failWith(ERROR_NEGATIVE_SEEK);
  return true;
}

bool seekTo(const FileObject &file, int64_t target) {
  if (lseek(file.fd, target, SEEK_SET) < 0) return failWith(wp::fileErrorFromErrno(errno, {}));
  return true;
}

}  // namespace

extern "C" {

// Opens first without truncating, then checks folder, read-only attribute and sharing, and only
// then empties the file and adds the handle. An open refused by those checks thus leaves existing
// content alone. On each early return the local reference goes and closes the descriptor.
HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  if (!fileName || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!*fileName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Refused openly, since ignoring these would let the caller expect behaviour the handle does not
  // have.
  if (templateFile || (flagsAndAttributes & FILE_FLAG_OVERLAPPED)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return INVALID_HANDLE_VALUE;
  }
  auto file = std::make_shared<FileObject>();
  // An access of 0 leaves both flags false: the handle can still be asked for size and type, but
  // ReadFile and WriteFile refuse it.
  file->canRead = (access & (GENERIC_READ | GENERIC_ALL)) != 0;
  file->canWrite = (access & (GENERIC_WRITE | GENERIC_ALL)) != 0;
  file->share = shareMode;
  if (disposition == TRUNCATE_EXISTING && !file->canWrite) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }

  const std::string path = wp::resolvePath(fileName);
  int flags = file->canWrite ? (file->canRead ? O_RDWR : O_WRONLY) : O_RDONLY;
  // Unless the caller asks for an inheritable handle, the descriptor closes on exec.
  if (!security || !security->bInheritHandle) flags |= O_CLOEXEC;
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  // A new file gets mode 0444, yet the descriptor that created it stays writable, so the creator
  // can still fill the file.
  const bool readOnly = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  bool existed = false;
  // Opened without waiting, so a FIFO without a peer cannot hold the caller; the calls on the handle then wait as
  // synchronous I/O does.
  file->fd = openFor(path, flags | O_NONBLOCK | O_NOCTTY, disposition, readOnly ? 0444 : 0666, existed);
  if (file->fd < 0) {
    SetLastError(wp::fileErrorFromErrno(errno, path, ERROR_FILE_EXISTS));
    return INVALID_HANDLE_VALUE;
  }
  // Clears only O_NONBLOCK; reading the flags first keeps the others, such as O_DSYNC.
  fcntl(file->fd, F_SETFL, fcntl(file->fd, F_GETFL) & ~O_NONBLOCK);

  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    SetLastError(wp::fileErrorFromErrno(errno, path));
    return INVALID_HANDLE_VALUE;
  }
  file->device = st.st_dev;
  file->inode = st.st_ino;
  // A file this call created is already empty.
  const bool mustTruncate = existed && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
  if (S_ISDIR(st.st_mode) && !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // A read-only file refuses writers, whoever the caller is.
  if (existed && wp::isReadOnly(st.st_mode) && (file->canWrite || mustTruncate)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }

  // Held from the sharing check until the handle is in the table. Otherwise two threads could both
  // pass the check before either one's open became visible.
  std::lock_guard<std::recursive_mutex> lock(wp::handles::tableMutex());
  if (!sharingAllows(*file)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if (mustTruncate) {
    // CREATE_ALWAYS may come without write access; ftruncate needs a writable descriptor, so the
    // file is then emptied by path.
    const int rc = file->canWrite ? ftruncate(file->fd, 0) : ::truncate(path.c_str(), 0);
    // An existing file takes on the read-only attribute by losing its write bits: 0644 & 0555 is
    // 0444.
    if (rc != 0 || (disposition == CREATE_ALWAYS && readOnly && fchmod(file->fd, st.st_mode & 0555) != 0)) {
      SetLastError(wp::fileErrorFromErrno(errno, path));
      return INVALID_HANDLE_VALUE;
    }
  }
  // Only a hint to the kernel, so the result is ignored. Offset and length 0 cover the whole file.
  if (flagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN) posix_fadvise(file->fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  if (flagsAndAttributes & FILE_FLAG_RANDOM_ACCESS) posix_fadvise(file->fd, 0, 0, POSIX_FADV_RANDOM);
  // Set only after the checks, since the destructor would otherwise delete the file of a refused
  // open.
  if (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) file->deleteOnClose = wp::fullPath(path);

  // The table gets its own reference, which keeps the file open after the local one goes.
  const HANDLE handle = g_files.add<HANDLE>(std::make_unique<FileRef>(file));
  if (!handle) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  // The call succeeds either way; the last error is how the caller learns that the file was
  // already there.
  const bool reportExisting = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL WINAPI ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  // Cleared first, so the early failures below report 0 bytes.
  if (bytesRead) *bytesRead = 0;
  if (overlapped || (!buffer && toRead)) return failWith(ERROR_INVALID_PARAMETER);
  const FileRef file = fileOf(handle);
  if (!file) return FALSE;
  if (!file->canRead) return failWith(ERROR_ACCESS_DENIED);
  DWORD done = 0;
  // read may return less than asked, so the loop runs until the buffer is full or the file ends.
  // At the end of the file the call succeeds with a short count, possibly 0.
  while (done < toRead) {
    const ssize_t n = read(file->fd, static_cast<char *>(buffer) + done, toRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Bytes read before the error are still reported, because the file position has moved past
      // them.
      if (bytesRead) *bytesRead = done;
      return failWith(wp::fileErrorFromErrno(errno, {}));
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (bytesRead) *bytesRead = done;
  return TRUE;
}

BOOL WINAPI WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  if (overlapped || (!buffer && toWrite)) return failWith(ERROR_INVALID_PARAMETER);
  const FileRef file = fileOf(handle);
  if (!file) return FALSE;
  if (!file->canWrite) return failWith(ERROR_ACCESS_DENIED);
  DWORD done = 0;
  while (done < toWrite) {
    const ssize_t n = write(file->fd, static_cast<const char *>(buffer) + done, toWrite - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing would repeat forever, so it ends the call as a full disk. The
    // bytes already written are reported with the failure.
    if (n <= 0) {
      if (bytesWritten) *bytesWritten = done;
      return failWith(n == 0 ? ERROR_DISK_FULL : wp::fileErrorFromErrno(errno, {}));
    }
    done += static_cast<DWORD>(n);
  }
  if (bytesWritten) *bytesWritten = done;
  return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE handle, LONG distanceLow, PLONG distanceHigh, DWORD method) {
  const FileRef file = fileOf(handle);
  if (!file) return INVALID_SET_FILE_POINTER;
  // With a high word the distance is one 64-bit value; without, the low word is signed.
  const int64_t distance =
      distanceHigh ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                          static_cast<uint32_t>(distanceLow))
                   : distanceLow;
  // High 1 and low 0 give 4294967296; low -1 without a high word gives -1. The unsigned casts keep
  // a negative low word from spreading its sign into the high half.
  int64_t target;
  if (!seekTarget(*file, distance, method, target)) return INVALID_SET_FILE_POINTER;
  // Without a high word the caller could not receive a larger position. Testing before seekTo
  // leaves the position unchanged on failure.
  if (!distanceHigh && target > 0xFFFFFFFFll) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (!seekTo(*file, target)) return INVALID_SET_FILE_POINTER;
  if (distanceHigh) *distanceHigh = static_cast<LONG>(target >> 32);
  SetLastError(NO_ERROR);  // INVALID_SET_FILE_POINTER is also a valid low word
  return static_cast<DWORD>(target);
}

BOOL WINAPI SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD method) {
  const FileRef file = fileOf(handle);
  if (!file) return FALSE;
  int64_t target;
  // seekTo runs only for a valid target, and newPosition is written only on success.
  if (!seekTarget(*file, distance.QuadPart, method, target) || !seekTo(*file, target)) return FALSE;
  if (newPosition) newPosition->QuadPart = target;
  return TRUE;
}

BOOL WINAPI GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size) {
  if (!size) return failWith(ERROR_INVALID_PARAMETER);
  const FileRef file = fileOf(handle);
  if (!file) return FALSE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) return failWith(wp::fileErrorFromErrno(errno, {}));
  size->QuadPart = st.st_size;
  return TRUE;
}

DWORD WINAPI GetFileType(HANDLE handle) {
  const FileRef file = fileOf(handle);
  struct stat st;
  if (!file || fstat(file->fd, &st) != 0) {
    // For an unknown handle fileOf has already set the last error, so only the fstat failure is
    // reported here.
    if (file) SetLastError(wp::fileErrorFromErrno(errno, {}));
    return FILE_TYPE_UNKNOWN;
  }
  SetLastError(NO_ERROR);  // FILE_TYPE_UNKNOWN is also a valid answer
  if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_UNKNOWN;
}

DWORD WINAPI GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
  // Without sizeHigh the upper half is lost: a file of 4294967301 bytes then returns 5.
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size.HighPart);
  SetLastError(NO_ERROR);  // INVALID_FILE_SIZE is also a valid low word
  return size.LowPart;
}

BOOL WINAPI SetEndOfFile(HANDLE handle) {
  const FileRef file = fileOf(handle);
  if (!file) return FALSE;
  if (!file->canWrite) return failWith(ERROR_ACCESS_DENIED);
  // Seeking by 0 reads the position without moving it. That position becomes the new end, so one
  // past the old end extends the file with zeros.
  const off_t position = lseek(file->fd, 0, SEEK_CUR);
  if (position < 0 || ftruncate(file->fd, position) != 0) return failWith(wp::fileErrorFromErrno(errno, {}));
  return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE handle) {
  const FileRef file = fileOf(handle);
  if (!file) return FALSE;
  if (!file->canWrite) return failWith(ERROR_ACCESS_DENIED);
  // WriteFile hands its data straight to the descriptor, so there is no buffer of the layer to
  // empty before the sync.
  if (fsync(file->fd) != 0) return failWith(wp::fileErrorFromErrno(errno, {}));
  return TRUE;
}

}  // extern "C"
