// File attributes and folders.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

}  // namespace

extern "C" {

// Uses stat, so a link reports the attributes of its target, and a link whose target is missing
// fails.
DWORD WINAPI GetFileAttributesA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string path = wp::resolvePath(fileName);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    SetLastError(wp::fileErrorFromErrno(errno, path));
    return INVALID_FILE_ATTRIBUTES;
  }
  return wp::fileAttributes(st.st_mode);
}

BOOL WINAPI SetFileAttributesA(LPCSTR fileName, DWORD attributes) {
  // Other attribute bits make the call fail instead of being dropped silently. Of the accepted
  // ones only FILE_ATTRIBUTE_READONLY has an effect; the rest are not stored.
  constexpr DWORD kAccepted =
      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_DIRECTORY;
  if (!fileName || (attributes & ~kAccepted)) return failWith(ERROR_INVALID_PARAMETER);
  const std::string path = wp::resolvePath(fileName);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return failWith(wp::fileErrorFromErrno(errno, path));
  // Read-only clears every write bit; clearing it gives the owner write permission back.
  const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (st.st_mode & 07555)
                      : wp::isReadOnly(st.st_mode)           ? (st.st_mode & 07777) | S_IWUSR
                                                             : (st.st_mode & 07777);
  // Setting read-only turns 0644 into 0444, and clearing it turns 0444 into 0644. chmod is skipped
  // when nothing changes, so the call then succeeds even for a caller who may not change the mode.
  if (mode != (st.st_mode & 07777) && chmod(path.c_str(), mode) != 0)
    return failWith(wp::fileErrorFromErrno(errno, path));
  return TRUE;
}

BOOL WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
  if (!pathName) return failWith(ERROR_INVALID_PARAMETER);
  const std::string path = wp::resolvePath(pathName);
  // The process umask narrows 0777. The security attributes are ignored.
  if (mkdir(path.c_str(), 0777) != 0) return failWith(wp::fileErrorFromErrno(errno, path, ERROR_ALREADY_EXISTS));
  return TRUE;
}

BOOL WINAPI RemoveDirectoryA(LPCSTR pathName) {
  if (!pathName) return failWith(ERROR_INVALID_PARAMETER);
  const std::string path = wp::resolvePath(pathName);
  struct stat st;
  // lstat does not follow links, so a link to a folder fails below with ERROR_DIRECTORY.
  if (lstat(path.c_str(), &st) != 0) return failWith(wp::fileErrorFromErrno(errno, path));
  if (!S_ISDIR(st.st_mode)) return failWith(ERROR_DIRECTORY);
  // rmdir checks write permission on the parent, not on the folder itself, so the read-only
  // attribute has to be enforced here.
  if (wp::isReadOnly(st.st_mode)) return failWith(ERROR_ACCESS_DENIED);
  if (rmdir(path.c_str()) != 0) return failWith(wp::fileErrorFromErrno(errno, path));
  return TRUE;
}

}  // extern "C"
