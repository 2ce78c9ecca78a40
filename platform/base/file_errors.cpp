/*
 * Translates the errno of a failed POSIX call into a Win32 error code through one switch. ENOENT
 * alone needs another look at the disk, and values without a case become ERROR_GEN_FAILURE.
 */
#include "base/file_errors.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/paths.h"
#include "winport/files.h"

namespace wp {

DWORD fileErrorFromErrno(int error, const std::string &path, DWORD existsError) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: {
      struct stat st;
      // This stat may overwrite errno, which is why the caller's value comes in as an argument. An
      // empty path, or a parent that is not a folder, counts as a missing path.
      const bool folderExists = !path.empty() && stat(parentFolder(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      return folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENODEV: return ERROR_ACCESS_DENIED;
    case EEXIST: return existsError;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
  }
}

}  // namespace wp
